#pragma once
// The reads and writes of the operation schedule: the scheduling database's rooms,
// settings, bookings and requests. UI-free; every call uses the shared connection, and a
// database error (db::DbError) reaches the caller.
#include "foundation/admission/Admission.h"
#include "platform/db/Recordset.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

struct ORSettings {
    QTime dayStart;
    int dayLength = 0;  // minutes
    int increment = 0;  // minutes
};

struct ORBooking {
    QString room;
    QDateTime start;
    int length = 0; // minutes
    QString description;
    QString category; // "" when missing
};

// What the nurse requests; the start is the picked date at the chosen hour.
struct ORScheduleRequest {
    QDateTime start;
    QString details; // "Patient Name :..." as the scheduling side shows it
    Admission admission; // the chart's, as its header read it
    QString employeeCode;
    QString procedureCode;
    QString surgeonCode;
    QString anesthesiologistCode;
    QString stationCode;
    QString remarks;
};

// The operating rooms in the scheduling database's order ("" for a room without a name).
QStringList ReadOperatingRooms();
// The day view's settings; nothing when the settings row is missing.
std::optional<ORSettings> ReadORSettings();
// The most characters a request's remarks keep, as the hospital database declares them; 0
// (any length) when that cannot be read.
int ScheduleRemarksLength();
// The confirmed bookings starting on `day`.
std::vector<ORBooking> ReadDaySchedule(const QDate &day);
// The scheduling server's clock.
QDateTime ReadScheduleServerTime();
// Takes the admission through the gate, then records one pending request in one
// transaction; returns its request number. AdmissionChangedSince when the baby was
// discharged, moved or re-accounted since the chart read her; DbError when the save fails.
// Nothing is saved then.
qint64 SaveScheduleRequest(const ORScheduleRequest &request);

// The station's requests: the baby's admission in "Admission No.", the status in "Status",
// the number in "Request No.".
db::Recordset ListScheduleRequests(const QString &stationCode);
// Revokes request `number` of the admission `idNum` (the list row's) in one transaction: the
// gate first, then the procedure's guarded update. Nothing when revoked; else, with nothing
// written, the status that refused it as stored ("Confirmed", "Revoked") or "" when the
// request is gone. AdmissionChangedSince when no baby is admitted under `idNum` any more (a
// discharged baby's pending request may still be revoked); DbError when the revoke fails.
std::optional<QString> RevokeScheduleRequest(const QString &idNum, const QString &employeeCode, const QString &number);
