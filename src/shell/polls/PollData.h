#pragma once
#include <QDateTime>
#include <QString>

// The main window's poll queries. UI-free; each reads on the shared connection, and database
// errors reach the caller.

// Patients ready for discharge at `stationCode`: whether any, and the first row's "Good Up To"
// (invalid when Null).
struct DischargesReady {
    bool found = false;
    QDateTime goodUpTo;
};
DischargesReady ReadDischargesReady(const QString &stationCode);
bool HasClaimSlipsToPrint(const QString &stationCode);
bool HasInstructionSheetsDue(const QString &stationCode);
bool HasResultsToPrint(const QString &stationCode);
// The discharge notices not yet cleared (`recCount` of the first row; 0 when none).
int ReadDischargeNoticeCount();

// Minute boundaries crossed from `from` to `to`, both taken to the second (negative when
// `to` is earlier): 10:00:59 to 10:01:00 is one, 10:00:00 to 10:00:59 none.
qint64 MinuteBoundaries(const QDateTime &from, const QDateTime &to);
