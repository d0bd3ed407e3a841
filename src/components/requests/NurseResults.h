#pragma once
#include "components/Component.h"
#include "platform/db/Recordset.h"

namespace components {

// Trasken.clsResults: the released results of one admission as the chart's result lists
// show them.
class clsResults : public clsNurseActivity {
public:
    // The radiology results of the admission `idNum` (trimmed, matched whole) of one kind:
    // "1" X-ray, "2" ultrasound, "3" CT scan; by transaction date, then number. The fields,
    // all text ("" for Null, dates as "mm/dd/yyyy hh:mm AM/PM"): TRANS. NO, EXAM. NAME (the
    // exam code when the catalogue lacks it), TRANS. DATE, RESULT DATE, DR. LASTNAME,
    // DR. FIRSTNAME, Dr. MiddleName (the reader's), Interpretation.
    // Kind "4" gives the laboratory results instead, by result time: RequestNum,
    // Resultdate, LabExamID, LabExam (the code when the catalogue lacks it), SectionName
    // (the exam's section), Reference (the charge slip).
    // `connectionString` names the workstation's connection; the rows are read through the
    // connection the component was started with. DbError when it was not started, for
    // another kind, or when the query fails.
    db::Recordset GetResults(const QString &connectionString, const QString &idNum, const QString &kind);
};

} // namespace components
