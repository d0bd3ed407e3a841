/*
 * Posts one pharmacy issue as a stock-card line and then runs the station procedure that copies
 * the admission's issues for the medicines form. Both steps share one transaction, so the
 * stock-card number, the line and the procedure's work are committed together.
 */
#include "server/demo/requests/DemoPharmacyIssues.h"
#include "platform/db/Connection.h"
#include "platform/db/Counter.h"
#include "platform/db/values/Money.h"
#include "server/Rows.h"

namespace server {

void issueFromPharmacy(db::Connection &c, const PharmacyIssue &i)
{
    db::Transaction t(c);
    const db::Recordset price = c.Query(QStringLiteral("SELECT ListPrice FROM INVENTORY.tbInvMaster WHERE ItemID = ?"),
                                        {QString::fromLatin1(i.item)});
    // An item missing from the master gets a default Money instead of failing; otherwise the
    // amount is list price times quantity, e.g. 4 × 45.00 = 180.00.
    const db::Money amount = price.IsEOF() ? db::Money() : db::Money::fromVariant(price["ListPrice"].value()).times(i.quantity);
    insertRow(c, "INVENTORY.tbInvStockcard",
              {{"SequenceNumber", db::take(c, db::counters::StockcardSequence)}, {"HospNum", i.hospNum}, {"IdNum", i.idNum},
               {"LocationID", "PH01"}, {"ItemID", i.item}, {"RefNum", i.slip}, {"Quantity", i.quantity}, {"Amount", amount.toString()},
               {"RevenueID", "PH"}, {"DosageID", i.dosage}, {"UserID", i.issuedBy}, {"StationID", "NIC"}, {"TransDate", i.at}});
    // Must follow the insert so the procedure sees the new stock-card line of this admission.
    c.Call(QStringLiteral("STATION.sp_Nurse_InsertMedicines_Into_tbNursePatientMedicines"), {QString::fromLatin1(i.idNum)});
    t.commit();
}

} // namespace server
