/*
 * Reads the active station report list by name over the shared connection, with an empty Picture
 * column for the grid to fill.
 */
#include "chart/reports/StationReportsData.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"

db::Recordset ReadStationReportList()
{
    return SharedConnection().Query(QStringLiteral("SELECT ReportType, '' AS Picture, ReportName FROM STATION.tbNurse_ReportList "
                                                   "WHERE RecordStatus = 1 ORDER BY ReportName"));
}
