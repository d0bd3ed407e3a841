/*
 * Stamps admission 126014 invoiced an hour before now, so the receivable search omits it.
 */
#include "server/DemoReceivable.h"
#include "platform/db/Connection.h"

namespace server {

void seedDemoReceivable(db::Connection &c, const QDateTime &now)
{
    c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET InvoiceDate = ? WHERE IDNum = '126014'"), {now.addSecs(-3600)});
}

} // namespace server
