#pragma once
// The reads and writes of the oxygen tanks and the PSI readings. UI-free; every call uses the
// shared connection; database errors (db::DbError) reach the caller except where a function
// says otherwise.
#include "foundation/admission/Admission.h"
#include "platform/db/values/Money.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <optional>

// The tank reads behind the post-charges window's questions (TankChecks.h, which tell the
// nurse). The admission number is as given, the slip number column 6 of a posted line.
//
// Whether the admission has an open tank (Status 1).
bool ReadHasOpenTank(const QString &idNum);
// Whether a tank row of the admission and slip exists, whatever its status.
bool ReadIsTankLine(const QString &slipNum, const QString &idNum);
// Whether a tank row of the admission and slip is open.
bool ReadIsTankOpen(const QString &slipNum, const QString &idNum);

// The tanks of the admission (as given) by slip number: true while one of the slip's tank
// rows is open. A slip without a row is not in it. DbError reaches the caller.
QHash<QString, bool> ReadTankStates(const QString &idNum);

// The newest reading of an oxygen tank.
struct TankReading {
    QString itemId, tankNum, itemName; // itemName only by the look-up of any item
    double initialR = 0, lastR = 0;
};
// The newest reading of tank `tankNum` (trimmed) for item `itemId` (trimmed); with
// `anyItem` (client "WEX") the tank's newest reading whatever its item, with the item's name.
// No value when the tank was never read.
std::optional<TankReading> ReadLatestTankReading(const QString &itemId, const QString &tankNum, bool anyItem);

// The hourly rate (RateA) of an open/close oxygen item of section "OX"; no value for any
// other item. `itemId` is compared as given.
std::optional<db::Money> ReadPipeRate(const QString &itemId);

// The open tank of the admission (trimmed), if any.
struct OpenTank {
    QString idNum;
    bool status = false;
    QDateTime openingTime;
};
std::optional<OpenTank> ReadOpenTank(const QString &idNum);

// Opens (`open`) or closes the tank of `admission` through the station's tank procedure, in
// one transaction that takes the admission through the gate as posting charges does.
// `when` is the opening time. DbError when it fails (AdmissionChangedSince when the baby was
// discharged or moved, or the nurse lost the right): nothing is written.
void OpenCloseTank(const QString &stationCode, const Admission &admission, const QString &itemId, const QDateTime &when,
                   const QString &userId, bool open);
