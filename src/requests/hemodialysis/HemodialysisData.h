#pragma once
// The reads and writes of the hemodialysis request window. UI-free; every call uses the
// shared connection and lets database errors (db::DbError) reach the caller.
#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QString>
#include <optional>

// One request to the hemodialysis unit, as the window gathered it. Texts go as typed.
struct HemodialysisRequest {
    QString hospNum, idNum;
    QDateTime requested; // the server's clock when the nurse sent it
    QString ward, room;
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
// Sends the request through the unit's save procedure, which checks for a pending request
// of the admission and saves in one transaction. DbError when it fails: nothing is saved.
HemodialysisSendResult SendHemodialysisRequest(const HemodialysisRequest &r);

// The requests of the nursing station, the request number in the second field.
db::Recordset ReadHemodialysisRequests(const QString &stationCode);

// Revokes the request while it is still pending. False when it was processed or revoked
// meanwhile (nothing changed). DbError when the revoke fails.
bool RevokeHemodialysisRequest(const QString &requestNum);
