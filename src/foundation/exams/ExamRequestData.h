#pragma once
#include "foundation/admission/Admission.h"
// The reads and the one write of the exam request helpers. UI-free; a database error
// throws db::DbError to the caller. Codes are compared trimmed.
#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace components { class AdmissionRecord; }

// The request date of a pending request of the item, as text ("" when Null); nothing when
// none is pending.
std::optional<QString> ReadPendingExamDate(const QString &idNum, const QString &code, const QString &departmentCode);
// The process date of the item's request processed today, as text ("" when Null); nothing
// when none was.
std::optional<QString> ReadProcessedTodayDate(const QString &idNum, const QString &code, const QString &departmentCode);

// Code, Description of each specimen the laboratory exam may be taken from.
db::Recordset ReadLabExamSpecimens(const QString &examCode);

// The catalogue's STAT flag of a laboratory exam ("" when Null) and the server's clock at
// the moment it was read; nothing when the exam is not in the catalogue.
struct StatDefault {
    QString stat;
    QDateTime serverNow;
};
std::optional<StatDefault> ReadStatDefault(const QString &examCode);

// The transplant and dialysis codes of an admission ("0" for none).
struct OtherInfo {
    QString transplantId, dialysisId;
    bool operator==(const OtherInfo &) const = default;
};
// Writes the transplant and dialysis codes `wanted` of an in-patient admission, in one
// transaction behind the admission gate (an exam request's). AdmissionChangedSince when the
// baby was discharged, moved or re-accounted since the chart read her, or the nurse lost the
// right to request; DbError(Refused) naming the baby and the codes stored now when another
// station changed them since the window showed `shown` (compared trimmed, Null as "0");
// DbError when the write fails. Nothing is written then.
void SaveAdmissionOtherInfo(const Admission &admission, const OtherInfo &shown, const OtherInfo &wanted);

// The admission's flags the chart's title and the exam orders take; nothing when the
// admission has no flag row (an out-patient visit, for one).
struct PatientTags {
    QString transplantId; // "0" when Null
    QString dialysisId;   // "0" when Null
    QString executivePackage; // description, "" when none
    bool vip = false;
    QString admissionPackage; // the package's name, "" when none
    std::optional<bool> seniorCitizen; // known when read with the admission, else asked when needed
};
std::optional<PatientTags> ReadPatientTags(const QString &idNum);
// The same of an admission read before (the chart's header); reads nothing.
std::optional<PatientTags> PatientTagsOf(const components::AdmissionRecord &admission);

// ExamID, ExamName, ProfileID, ProfileName of each member when the exam is a profile.
db::Recordset ReadProfileMembers(const QString &examCode);
