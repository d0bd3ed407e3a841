/*
 * Reads, on the shared connection, the location id and name of each active revenue code flagged
 * NURActive 'Y' that has a location. The outer join keeps a code whose location is missing from
 * the inventory table, with an empty name.
 */
#include "foundation/reports/ReportDialogsData.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"

QList<ReportLocation> ReadReportLocations()
{
    const db::Recordset rs = SharedConnection().Query(QStringLiteral(
        "SELECT ISNULL(R.LocationID, '') AS LocationID, ISNULL(L.Location, '') AS LocationName "
        "FROM BUILD_FILE.tbCoRevenueCode R "
        "LEFT OUTER JOIN INVENTORY.tbInvLocation L ON R.LocationID = L.LocationID "
        "WHERE ISNULL(R.LocationID, '') <> '' AND R.RecordStatus = 'A' AND R.NURActive = 'Y'"));
    QList<ReportLocation> locations;
    // There is no DISTINCT, so a location used by several codes appears once per code.
    for (const db::NamedRow row : rs.named())
        locations.append({row["LocationID"].toString(), row["LocationName"].toString()});
    return locations;
}
