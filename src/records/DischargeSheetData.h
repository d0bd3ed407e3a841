#pragma once
// The discharge instructions and medication sheet and the home care plan of an admission.
// UI-free; the shared connection; DbError reaches the caller. Values are bound as typed.
#include "foundation/admission/Admission.h"
#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>


// The station's patients for discharge or discharged today, eight columns by position:
// IDNum, HospNum, PatientName, DcrDate, NoticeDate, AdmDate, RoomID, Status.
db::Recordset ListSheetPatients(const QString &stationCode);

struct DischargeSheet {
    QString civilStatus, sex, age, physician, finalDiagnosis;
    QString instructions, medications, checkUpTo, checkUpInOn;
    qint32 transNum = 0; // 0 before the first save
    std::optional<QString> diet; // nothing where the database has no Diet column
};
// The admission's sheet with its patient's particulars; nothing when the admission is unknown.
std::optional<DischargeSheet> ReadDischargeSheet(const QString &idNum);

// The sheet as the window read it, as the sheet procedure's last value takes it to compare
// with what is stored: nothing when none was stored (its transNum 0).
QVariant shownSheetArgument(const DischargeSheet &shown);

struct DischargeSheetSave {
    Admission admission; // as the window read it: the save takes it through the admission gate
    QString instructions, medications, checkUpTo, checkUpInOn, userId;
    bool changed = false;
    qint32 transNum = 0;
    DischargeSheet shown; // the sheet as the window read it
};
// Writes the sheet in one transaction: a new one when the admission has none, else the
// admission's sheet when `changed`. Texts go trimmed. Nothing is written on failure, nor
// when the baby was discharged since the window read her (AdmissionChangedSince), nor when
// another station saved or removed the sheet since it was shown (DbError(Refused) naming
// what it holds now).
void SaveDischargeSheet(const DischargeSheetSave &sheet);

struct HomeCarePlanRecord {
    QString activityLevel, dietInstruction, treatment, whatToObserve, consideration;
    QString descriptionId, description, doctor, receivedBy, guardian, dischargeNurse;
    QDateTime doctorDate, receivedDate; // invalid when stored Null
};
// The admission's plan; nothing when it has none.
std::optional<HomeCarePlanRecord> ReadHomeCarePlan(const QString &idNum);

struct HomeCarePlanSave {
    Admission admission; // as the window read it: the save takes it through the admission gate
    QString patientName, age;
    QDateTime orderDate;
    HomeCarePlanRecord plan; // its description is not saved
    QString userId;
    std::optional<HomeCarePlanRecord> shown; // the plan as the window read it; none when it had none
};
// Replaces the admission's plan in one transaction; only "What To Observe" goes trimmed.
// Nothing is written on failure, nor when the baby was discharged since the window read her
// (AdmissionChangedSince), nor when another station saved or removed her plan since it was
// shown (DbError(Refused) naming what it holds now).
void SaveHomeCarePlan(const HomeCarePlanSave &save);
