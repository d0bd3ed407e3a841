#pragma once
#include "foundation/admission/Admission.h"

#include <QDate>
#include <QString>
#include <array>

// An admission's doctors in the database. UI-free; every function uses the shared connection
// and lets database errors (db::DbError) reach the caller.
//
// A doctor slot is one stored doctor of the admission, numbered as the update procedure
// takes them after the admission number: 0 Dr.1, 1 Dr.2, 2 to 4 Dr.3 to Dr.5, 5 admitting,
// 6 referring, 7 to 16 Dr.6 to Dr.15. Slots 10 to 16 travel only in the long form.
constexpr int kDoctorSlots = 17;
constexpr int kFirstLongFormSlot = 10;

struct StoredDoctor {
    QString code; // trimmed; "" when the slot is empty
    QString name; // "LAST, FIRST MIDDLE"; "" when empty or unknown
    bool loaded = false;
};
using DoctorSlots = std::array<StoredDoctor, kDoctorSlots>;

// The attending doctors 3 to 15 (slots 2 to 4 and 7 to 16) of the admission: through
// STATION.Nurse_LoadPxDoctors when the database has it (slots it does not return are read
// from the admission row), else from the admission row itself. Slots 0, 1, 5 and 6 are not
// touched. An unknown admission leaves every slot unloaded. `viaProcedure` tells which way
// was taken.
DoctorSlots LoadAttendingDoctors(const QString &idNum, bool *viaProcedure = nullptr);

// The dates each slot was filled (STATION.TBUPDATEDRLOGS), by the log's column number 2 to
// 17; an invalid date when none. False when the admission has no row.
bool ReadDoctorDates(const QString &idNum, std::array<QDate, 18> &byColumn);

// True when the code is in the doctors' master file.
bool IsDoctorCode(const QString &code);

// True when the update procedure takes the long form (slots 10 to 16 too).
bool DoctorUpdateTakesLongForm();

// Through the admission gate, stores the slots (trimmed codes; slots 10 to 16 only in the
// long form) with STATION.sp_Nurse_Update_Patient_Doctors, then the station log row (remark,
// user, station) with STATION.sp_Save_Station_Logs, in one transaction: when either fails
// nothing is stored. Refused, nothing stored: AdmissionChangedSince when the baby was
// discharged since; DbError(Refused) naming the baby and the doctors the slots hold now when
// a slot the save sends no longer holds the doctor `read` gives it (compared trimmed).
void SavePatientDoctors(const Admission &admission, const std::array<QString, kDoctorSlots> &read,
                        const std::array<QString, kDoctorSlots> &codes, bool longForm, const QString &remark, const QString &userId,
                        const QString &stationCode);
