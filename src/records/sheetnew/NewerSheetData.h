#pragma once
// The newer discharge sheet's writes and its take-home medicines. UI-free; the shared
// connection; every value bound as typed; DbError reaches the caller.
#include "foundation/admission/Admission.h"
#include "platform/db/Recordset.h"
#include "records/DischargeSheetData.h"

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
// The medicines of a LoadNurseMedications answer, in its order.
std::vector<DischargeDrug> drugsOf(const db::Recordset &rs);

struct NewerSheetSave {
    Admission admission; // as the window read it: the save takes it through the admission gate
    QString instructions, checkUpTo, diet, userId;
    QDate followUp;
    std::optional<QString> followUpText; // a follow-up kept as text: stored as it stands, not the day
    bool changed = false;
    qint32 transNum = 0; // 0: no stored sheet was loaded
    std::vector<DischargeDrug> drugs; // those whose drug is blank are left out
    bool withRemarks = false;         // the client keeps remarks
    DischargeSheet shownSheet;        // the sheet as the window read it
    std::vector<DischargeDrug> shownDrugs; // the medicines as the window read them
};
// Writes the sheet and replaces the admission's medicines in one transaction. The
// instructions, check-up doctor and user go trimmed, the diet and the medicines as typed.
// On failure nothing is written, nor when the baby was discharged since the window read her
// (AdmissionChangedSince), nor when another station saved or removed her sheet or any of her
// medicines since they were shown (DbError(Refused) naming what they hold now).
void SaveNewerSheet(const NewerSheetSave &sheet);
