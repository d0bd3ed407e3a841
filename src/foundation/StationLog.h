#pragma once
#include <QString>

// Adds one audit row to STATION.tbStationLogs, stamped with the server's time and the
// workstation's host name. Values are stored exactly as passed. A failure never reaches
// the caller; it goes to the diagnostic log. When the caller has a transaction open, the
// row belongs to it.
void SaveStationLog(const QString &idNum, const QString &remarks, const QString &userId, const QString &stationId);
