#pragma once
#include "platform/db/DbError.h"

#include <QString>
#include <optional>

// Adds one audit row to STATION.tbStationLogs, stamped with the server's time and the
// workstation's host name. Values are stored exactly as passed. A failure is never thrown;
// it goes to the diagnostic log, and is returned for a caller that must tell it. When the
// caller has a transaction open, the row belongs to it.
std::optional<db::DbError> SaveStationLog(const QString &idNum, const QString &remarks, const QString &userId,
                                          const QString &stationId);

// The same row for a change that must not stand without it: DbError when the row cannot be
// written (after the diagnostic log line), for the caller's transaction to roll back.
void SaveStationLogOrThrow(const QString &idNum, const QString &remarks, const QString &userId, const QString &stationId);
