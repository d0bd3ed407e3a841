#pragma once
// The laboratory request form (LabRequestForm.RPT): one way of filling its values and showing
// it, for the form after a save and for both reprints.
#include <QString>
#include <QVariantList>

namespace exams {

// What the caller knows of one form; the hospital's address and telephone, the room's
// accommodation and the transplant and dialysis labels come from the module state.
struct LabFormHeader {
    QString hospNum, idNum, patient, age, sex, room; // the chart's boxes, as they stand
    QString referenceNum;
    bool stat = false; // the header reads "STAT", else "ROUTINE"
    QString doctor;    // the requesting (or attending) doctor's name
    QString nurse;
    QString section;
    QString extra;     // the 19th value, printed nowhere
};

// The patient block of the admission `idNum` as the chart's header shows it, read afresh: its
// numbers, the age as of today (or of the discharge), the sex and the room. The patient
// component's admission becomes hers, so the room's accommodation printed beside the room is
// hers too. Throws db::DbError when there is no such admission (or on a failing read).
void SetLabFormPatient(LabFormHeader &header, const QString &idNum);

// gTransplantLabel and gDialysisLabel from the trimmed codes: "0"/"1" name a transplant label,
// "0"/"1"/"2" a dialysis label; any other code (empty, Null) leaves that label as it is.
void SetLabFormLabels(const QString &transplantId, const QString &dialysisId);

// The report's 19 values in parameter order.
QVariantList LabFormValues(const LabFormHeader &header);

// Opens the form with `header` and shows it without group tree under `caption`, in the modal
// viewer or a modeless one. Throws (report::ReportError, db::DbError) when the file cannot be
// opened or filled; nothing is shown then.
void ShowLabRequestForm(const LabFormHeader &header, const QString &caption, bool modal);

} // namespace exams
