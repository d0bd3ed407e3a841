#pragma once
// The newer discharge sheet's writes and its take-home medicines. UI-free; the shared
// connection; every value bound as typed; DbError reaches the caller.
#include "foundation/admission/Admission.h"
#include "platform/db/Recordset.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

// One take-home medicine as the grid holds it.
struct DischargeDrug {
    QString drug, dose, frequency, duration, timeA, timeB, timeC, remarks;
};

// The admission's saved medicines in the order entered: Drug, Dose, Frequency, Duration,
// TimeA, TimeB, TimeC, Remarks.
db::Recordset LoadNurseMedications(const QString &idNum);

struct NewerSheetSave {
    Admission admission; // as the window read it: the save takes it through the admission gate
    QString instructions, checkUpTo, diet, userId;
    QDate followUp;
    std::optional<QString> followUpText; // a follow-up kept as text: stored as it stands, not the day
    bool changed = false;
    qint32 transNum = 0; // 0: no stored sheet was loaded
    std::vector<DischargeDrug> drugs; // those whose drug is blank are left out
    bool withRemarks = false;         // the client keeps remarks
};
// Writes the sheet and replaces the admission's medicines in one transaction. The
// instructions, check-up doctor and user go trimmed, the diet and the medicines as typed.
// On failure nothing is written, nor when the baby was discharged since the window read her
// (AdmissionChangedSince).
void SaveNewerSheet(const NewerSheetSave &sheet);
