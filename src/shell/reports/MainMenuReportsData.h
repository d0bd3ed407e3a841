#pragma once
// The preparations of the main menu's own reports (the census and the discharge list are
// in foundation/reports/WardReports.h), on the shared connection. Each rewrites
// this workstation's work rows only; database errors reach the caller.
#include <QDate>
#include <QString>

void PrepareRoomOccupancy(const QDate &month);
void PrepareInventoryMonitoring(const QString &locationId, const QDate &from, const QDate &to);
void PreparePatientData(const QString &idNum);
