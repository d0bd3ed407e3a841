/*
 * Writes one audit row and reports a failure in one of two ways: SaveStationLog logs the error and
 * returns it, while SaveStationLogOrThrow throws it.
 */
#include "foundation/StationLog.h"
#include "foundation/DiagnosticLog.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

std::optional<db::DbError> SaveStationLog(const QString &idNum, const QString &remarks, const QString &userId,
                                          const QString &stationId)
{
    try {
        // The server fills Transdate and Hostname through GETDATE() and HOST_NAME(); the four
        // placeholders take idNum, remarks, userId and stationId in that order.
        SharedConnection().Execute(
            QStringLiteral("INSERT INTO STATION.tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, StationID) "
                           "VALUES (?, GETDATE(), ?, ?, HOST_NAME(), ?)"),
            {idNum, remarks, userId, stationId});
        return std::nullopt;
    } catch (const db::DbError &e) {
        logDiagnostic(QStringLiteral("Station log row not written (%1, %2, %3, %4): %5")
                          .arg(idNum, remarks, userId, stationId, e.description()));
        return e;
    }
}

void SaveStationLogOrThrow(const QString &idNum, const QString &remarks, const QString &userId, const QString &stationId)
{
    // Throws a copy of the returned error after SaveStationLog has already logged it.
    if (const auto error = SaveStationLog(idNum, remarks, userId, stationId))
        throw *error;
}
