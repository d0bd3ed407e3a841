#pragma once
#include "components/Component.h"
#include "platform/db/Recordset.h"

#include <QDateTime>

namespace components {

// Trasken.clsConfinement: the confinement periods (admissions and out-patient visits) of a
// patient, for the chart's clinical summary.
class clsConfinement : public clsNurseActivity {
public:
    // The patient's admissions and out-patient visits that began no later than
    // `admissionDate` (all of them when it is invalid), newest first. Fields, all text and
    // Null where the value is missing: "Admision No.", "Admision Date/Time" and "Discharged
    // Date/Time" ("mm/dd/yyyy hh:mm:ss AM/PM"), "Room" ("ER/OPD" for an out-patient visit).
    // `connectionString` names the workstation's connection; the rows are read through the
    // connection the component was started with. DbError when it was not started or the
    // query fails.
    db::Recordset GetConfinementPeriod(const QString &connectionString, const QString &hospNum, const QDateTime &admissionDate);
};

// Trasken.clsConfinementResults: what one confinement's summary lists.
class clsConfinementResults : public clsNurseActivity {
public:
    // The results of one kind for the admission (or out-patient visit), oldest first.
    // Kind "1": the medicines the pharmacy issued, returns and revoked issues left out, with
    // "TransDate" ("mm/dd/yyyy", Null when the issue has no date), "Drug Name", "Dosage" and
    // "Quantity" ("2", "1.5"). Kinds "2" X-ray, "3" ultrasound and "4" CT scan: the
    // section's results with "Examination", "Exam. Date" ("mm/dd/yyyy") and
    // "Interpretation". Values are text, Null where missing. DbError when the component was
    // not started, for another kind, or when the query fails.
    db::Recordset GetConfinementResults(const QString &connectionString, const QString &idNum, const QString &kind);
};

} // namespace components
