/*
 * Four single-row reads from the shared connection that the charge grid's row checks use. Each one
 * binds its code as a query parameter. The first three trim the code before binding it. Each read
 * looks only at the first row returned. No row means no value for the two admission reads and the
 * markup read, and it means "not restricted" for the cash-basis test.
 */
#include "billing/engine/ChargeEntryData.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Recordset.h"

std::optional<QString> ReadDepartmentLocation(const QString &departmentCode)
{
    // The LEFT JOIN with COALESCE turns a revenue code that has no matching inventory location
    // into "" rather than no row. Only an unknown revenue code ends at EOF.
    const db::Recordset rs = SharedConnection().Query(
        QStringLiteral("SELECT COALESCE(b.LocationID, '') AS LocationID FROM BUILD_FILE.tbCoRevenueCode a "
                       "LEFT JOIN INVENTORY.tbInvLocation b ON a.ItemName = b.Location WHERE a.RevenueID = ?"),
        {departmentCode.trimmed()});
    if (rs.IsEOF())
        return std::nullopt;
    return rs["LocationID"].text();
}

bool IsCashBasisRestricted(const QString &itemCode, bool stockItem)
{
    const db::Recordset rs = SharedConnection().Query(
        stockItem ? QStringLiteral("SELECT COALESCE(Unrestricted, 0) AS value FROM INVENTORY.tbInvMaster WHERE ItemID = ?")
                  : QStringLiteral("SELECT COALESCE(Unrestricted, 0) AS value FROM BUILD_FILE.tbCoOtherRevenue WHERE OtherRevenueID = ?"),
        {itemCode.trimmed()});
    // A NULL Unrestricted reads as 0 through COALESCE, so it counts as restricted. A 1 is not
    // restricted, and neither is a missing item.
    return !rs.IsEOF() && rs["value"].toInt32() == 0;
}

std::optional<QString> ReadAdmissionType(const QString &idNum)
{
    const db::Recordset rs = SharedConnection().Query(
        QStringLiteral("SELECT AdmissiontypeID FROM PATIENT_DATA.tbPatient2 WHERE IDNum = ?"), {idNum.trimmed()});
    if (rs.IsEOF())
        return std::nullopt;
    return rs["AdmissiontypeID"].text();
}

std::optional<QString> ReadMarkupPercent(const QString &admissionType)
{
    // The admission type is bound exactly as passed, without trimming, unlike the other reads.
    const db::Recordset rs = SharedConnection().Query(
        QStringLiteral("SELECT Markup FROM STATION.tbCoMarkUp WHERE AdmissionTypeID = ?"), {admissionType});
    if (rs.IsEOF())
        return std::nullopt;
    return rs["Markup"].text();
}
