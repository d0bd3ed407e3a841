#pragma once
// The preparations of the main menu's reports, on the shared connection. Each rewrites
// this workstation's work rows only; database errors reach the caller.
#include <QDate>
#include <QString>

void PrepareCensus(const QDate &date, const QString &stationCode);
void PrepareDischargeList(const QString &stationCode, const QDate &day);
void PrepareRoomOccupancy(const QDate &month);
void PrepareInventoryMonitoring(const QString &locationId, const QDate &from, const QDate &to);
void PreparePatientData(const QString &idNum);
