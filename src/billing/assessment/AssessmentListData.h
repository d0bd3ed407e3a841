#pragma once
// The reads and the revoke of the assessment form's list. UI-free; the shared connection;
// database errors reach the caller.
#include "platform/db/Recordset.h"

#include <QString>

// The admission's clinical assessment lines (STATION.sp_Nurse_Clinical_AssessmentStatus, "NU").
db::Recordset ReadAssessmentList(const QString &idNum);

// Revokes the assessment `number` of the admission in one transaction, only while none of its
// lines is paid or revoked. Answers the lines revoked: 0 when the cashier processed it
// meanwhile (nothing changed then).
int RevokeClinicalAssessment(const QString &idNum, const QString &number, const QString &userId, const QString &reason);

// Revokes the admission's assessment named by `key` (its number, or a cash list line's key,
// which starts with it) in one transaction, only while none of its lines is paid or revoked.
// Answers "" when revoked; else, everything rolled back, the status that refused it: "GIVEN"
// (processed by the cashier since the list was read) or "REVOKED" (by another station).
// An assessment without lines, and any database error, throws; nothing is written then.
QString RevokeAssessment(const QString &idNum, const QString &key, const QString &userId, const QString &reason);
