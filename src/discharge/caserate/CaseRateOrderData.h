#pragma once
// The reads and writes of the case-rate discharge order. UI-free; every call uses the shared
// connection, binds its values and lets database errors (db::DbError) reach the caller.
#include "foundation/admission/Admission.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <optional>
#include <vector>

// The procedures posted to the admission (its number trimmed), as the posted procedures grid
// shows them: "RVS Code", "Description", "RUV Points", "Operation Date", "Hospital Fee",
// "Professional Fee", "Case Rate".
db::Recordset ReadPostedProcedures(const QString &idNum);

// The admission's saved doctors' fees exist, under any case type.
bool HasSavedFees(const QString &idNum);
// Its saved fees of case type `caseType` ("" the other doctors, "1", "2") in their order:
// "Doctor's ID", "Doctor's Name", "Amount".
db::Recordset ReadSavedFees(const QString &idNum, const QString &caseType);

// The patient's default doctors of the fee grids, in their order: attending doctors 1, 2, 5, 6
// and 7, the admitting and the referring doctor, with names "LAST, FIRST MIDDLE" ("" for a
// code the master lacks). Empty when the admission is unknown; a doctor without a code is left out.
struct DefaultDoctor {
    QString column, code, name;
};
std::vector<DefaultDoctor> ReadDefaultDoctors(const QString &idNum);
// The admission's other attending doctors (ID, Name), as the patient's doctors window keeps them.
db::Recordset ReadAdditionalDoctors(const QString &idNum);

// The coded diagnoses saved with the admission's order, by the diagnosis grid's positions 0 to 8.
db::Recordset ReadSavedDiagnoses(const QString &idNum);

// The specific final descriptions of a case-rate diagnosis code (trimmed), in their order:
// "Description".
db::Recordset ReadSpecificDiagnoses(const QString &code);

// A diagnosis or procedure row saved with the admission's order: its linked procedure and its
// case type ("1", "2", else untagged).
struct SavedCaseRateRow {
    QString rvs, caseType;
};
// The first saved row of the admission (as the chart shows it) with that ICD code, or with
// that RVS code.
std::optional<SavedCaseRateRow> ReadSavedDiagnosisRow(const QString &idNum, const QString &icdCode);
std::optional<SavedCaseRateRow> ReadSavedProcedureRow(const QString &idNum, const QString &rvsCode);

// What a revoke deletes besides revoking the notice.
struct CaseRateRevoke {
    Admission admission; // as the form read it
    QString user, reason;
    bool fees = false;      // the order's professional fees
    bool diagnoses = false; // its diagnoses and ICD / RVS rows
};

// Revokes the admission's order and deletes its fees and diagnoses as asked, all in one
// transaction, the admission taken through the gate first. False when billing processed or
// revoked the order meanwhile: nothing is changed then. AdmissionChangedSince (nothing
// changed) when she was discharged since the form read her or the nurse lacks the order right
// now. A failure undoes all of it.
bool RevokeCaseRateOrder(const CaseRateRevoke &r);

// The billing checklist of the admission (its number trimmed), one row per item: Picture,
// Description, ItemNo, Status ("0" not marked, "1" pending, "2" done).
db::Recordset ReadBillingCheckList(const QString &idNum);
