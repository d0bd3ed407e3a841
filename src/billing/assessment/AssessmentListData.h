#pragma once
// The reads and the revoke of the assessment lists (the clinical assessment form's and the
// cash assessment window's). UI-free; the shared connection; database errors reach the caller.
#include "platform/db/Recordset.h"

#include <QString>

// The admission's clinical assessment lines (STATION.sp_Nurse_Clinical_AssessmentStatus, "NU").
db::Recordset ReadAssessmentList(const QString &idNum);

// Why a revoke was refused; Revoked when it was done.
enum class AssessmentRevoke {
    Revoked,
    Given,         // the cashier processed it since the list was read
    RevokedBefore, // another station revoked it
    Gone,          // the admission holds no such assessment any more
    Changed,       // it has other lines than the question named
};

// What a reprint found of an assessment, read again under a lock.
enum class AssessmentReprint {
    Prepared, // open or paid: its slip's print lines are written
    Revoked,  // a line of it was revoked
    Gone,     // the admission holds no such assessment any more
};

// Reads the admission's assessment named by `key` (as for RevokeAssessment) again under a
// lock and, unless a line of it is revoked or it is gone, writes its slip's print lines in the
// same transaction. A refusal writes nothing; a database error throws, nothing written then.
AssessmentReprint PrepareAssessmentReprint(const QString &idNum, const QString &key);

// Revokes the admission's assessment named by `key` (its number, or a cash list line's key,
// which starts with it) in one transaction: its lines are read again under a lock, and it is
// revoked whole only while none is paid or revoked and they are the `lines` lines the nurse
// was shown, by `userId`, who signed for it and must hold the revoke right now (the gate's
// refusal is an AdmissionChangedSince). Any refusal writes nothing. A database error throws;
// nothing is written then.
AssessmentRevoke RevokeAssessment(const QString &idNum, const QString &key, int lines, const QString &userId, const QString &reason);
