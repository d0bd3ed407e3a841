#pragma once
// The reads and writes of the hemodialysis request window. UI-free; every call uses the
// shared connection and lets database errors (db::DbError) reach the caller.
#include "foundation/admission/Admission.h"
#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QString>
#include <optional>

// One request to the hemodialysis unit, as the window gathered it. Texts go as typed.
struct HemodialysisRequest {
    Admission admission; // as the window read it; the room stored is where the gate finds her
    QDateTime requested; // the server's clock when the nurse sent it
    QString ward;
    QString patientClass; // "P", "S" or ""
    QDateTime treatment;  // date and time of the dialysis
    QString duration;
    int accessType = 0; // index of the option: 0 AVF .. 5 SC
    QString dialyzerId, consultantId, residentId;
    QString diagnosis;
    int dialysate = 0; // 0 Na .. 4 KCL
    QString heparin, protamineSulfate, others;
    int transactionType = 0; // 0 cash, 1 charge
};

// The dialyzers whose description starts with `prefix` (taken literally), by description:
// fields Code and Description.
db::Recordset LoadDialyzers(const QString &prefix);

// The most characters the request's diagnosis and others keep, as the hospital database
// declares them; 0 (any length) for one that cannot be read.
struct HemodialysisTextLimits {
    int diagnosis = 0, others = 0;
};
HemodialysisTextLimits ReadHemodialysisTextLimits();

// The admission's patient class ("" when it has none); no value when the admission has no
// class row.
std::optional<QString> ReadPatientClass(const QString &idNum);

// What a send answered: sent, or refused because the admission still has a pending request
// sent at `transDate`.
struct HemodialysisSendResult {
    bool sent = false;
    QDateTime transDate;
};
// Takes the admission through the gate, then sends the request through the unit's save
// procedure, which checks for a pending request of the admission, in one transaction.
// AdmissionChangedSince when the baby was discharged, moved or re-accounted since the window
// read her, or the nurse lost the right to request; DbError when the save fails. Nothing is
// saved then.
HemodialysisSendResult SendHemodialysisRequest(const HemodialysisRequest &r);

// The requests of the nursing station, the request number in the second field.
db::Recordset ReadHemodialysisRequests(const QString &stationCode);

// Revokes the request of the admission `idNum` (the list row's) while it is still pending, in
// one transaction with the gate first. False when it was processed or revoked meanwhile, or is
// not hers (nothing changed). AdmissionChangedSince when no baby is admitted under `idNum` any
// more (a discharged baby's pending request may still be revoked); DbError when the revoke
// fails.
bool RevokeHemodialysisRequest(const QString &idNum, const QString &requestNum);
