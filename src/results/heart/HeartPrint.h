#pragma once
// Printing a heart station result by its form type: the letter picks the report files,
// captions and values.
#include <QString>

namespace results {

// What the chart shows at the moment of printing: its header and the doctors of the row
// last clicked.
struct HeartPrintHeader {
    QString address; // the hospital's
    QString patient, patientAddress, age, sex, room, attending, cardiologist;
};

// "View" prints one result; a package prints each exam.
enum class HeartPrintPath { View, Package };

// Previews the reports of `formType` (compared exactly) for `requestNum`, each in its own
// window, the second of a pair only once the first is shown. "N", "T" and unknown letters
// print nothing. For "G" on "View" with `renalForKorb`, "RenalArtery1.rpt". A failing report
// reaches the caller; windows already shown stay.
void PrintHeartForm(const QString &formType, const QString &requestNum, HeartPrintPath path,
                    const HeartPrintHeader &header, bool renalForKorb = false);

// Previews every exam of the package `requestNum` of admission `idNum` (both trimmed), each
// by its trimmed form type and request number. Traps its own errors: the notice is shown
// and the remaining exams are not printed. A package without exams prints nothing.
void PrintPackageExamResults(const QString &idNum, const QString &requestNum, const HeartPrintHeader &header);

} // namespace results
