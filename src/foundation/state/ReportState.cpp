/*
 * Defines the shared report slot, the dialog answers and a single ReportServices.
 */
#include "foundation/state/ReportState.h"
#include "platform/report/Report.h"

std::shared_ptr<report::Report> gReport;
QDate gReportDateFrom;
QDate gReportDateTo;
QString gPickedLocationId;
QString gPickedLocationName;

void resetReportGlobals()
{
    // Drops only this slot's share of the report; other holders keep it alive.
    gReport.reset();
    gReportDateFrom = QDate();
    gReportDateTo = QDate();
    gPickedLocationId.clear();
    gPickedLocationName.clear();
}

ReportServices &reportServices()
{
    // Built on the first call, so start-up can set its functions before any report opens.
    static ReportServices services;
    return services;
}

void resetReportServices()
{
    // A default struct leaves all three functions empty, which callers read as "use the default".
    reportServices() = ReportServices();
}
