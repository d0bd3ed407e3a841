/*
 * Reads the admission's CF4 row. It returns true only when a row exists and its Complete field
 * equals 1.
 */
#include "components/CF4Data.h"
#include "platform/db/Connection.h"

namespace components {

bool isCF4Complete(db::Connection &c, const QString &idNum)
{
    const db::Recordset rs = c.Query(QStringLiteral("SELECT Complete FROM STATION.tbNurseCF4 WHERE IDNum = ?"), {idNum.trimmed()});
    return !rs.IsEOF() && rs["Complete"].toInt32() == 1;
}

} // namespace components
