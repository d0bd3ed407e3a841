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
