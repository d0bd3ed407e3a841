/*
 * Reads the patient's Philhealth number from the master table by hospital number, and the SQL maps
 * a Null number to "0".
 */
#include "chart/ChartHeaderData.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"

std::optional<QString> ReadMasterPhilhealth(const QString &hospNum)
{
    const db::Recordset rs = SharedConnection().Query(QStringLiteral("SELECT ISNULL(Philhealth, '0') AS Philhealth "
                                                                     "FROM PATIENT_DATA.tbMaster2 WHERE HospNum = ?"),
                                                      {hospNum});
    // A missing master row gives nothing, while a row with a Null number gives "0", so the two
    // cases stay apart.
    if (rs.IsEOF())
        return std::nullopt;
    return rs["Philhealth"].text();
}
