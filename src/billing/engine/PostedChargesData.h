#pragma once
// The reads and writes of the posted-charges list. UI-free; every call uses the shared
// connection; database errors (db::DbError) reach the caller.
#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QString>

// The charges posted to the admission at the station, in the order the station's procedure
// gives them: department, item, description, quantity, amount, charge slip, date posted,
// poster ID, inventory location, poster's name, package and (optionally) dosage. With
// `slipNo`, only that slip's lines, for a list that reads again what a save or revoke wrote.
db::Recordset ListPostedCharges(const QString &hospNum, const QString &idNum, const QString &stationCode,
                                const QString &slipNo = QString());

// Closes the admission's tank of the slip, in one transaction with the station's piped
// oxygen step: the closing user, status 0 and `closedAt` (the server's clock). Only a tank
// still open is closed: false, with nothing written, when none was (another station closed
// it meanwhile). The admission is the window's box as it stands.
bool CloseTank(const QString &idNum, const QString &slipNum, const QString &userId, const QDateTime &closedAt);
