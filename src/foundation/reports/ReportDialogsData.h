#pragma once
#include <QList>
#include <QString>

// The report dialogs' reads. UI-free; database errors reach the caller.

struct ReportLocation {
    QString id;
    QString name; // "" when the location is not in the inventory's list
};
// The locations of the revenue codes active for the station, in the table's order.
QList<ReportLocation> ReadReportLocations();
