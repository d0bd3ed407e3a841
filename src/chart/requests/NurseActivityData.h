#pragma once
// The reads and the one write of the chart's nurse-activity page. UI-free; every call uses
// the shared connection and lets database errors (db::DbError) reach the caller.
#include "foundation/admission/Admission.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <QStringList>

// The admission's requests of one kind ("1" processed, "2" pending, "3" with results) from
// the running request component (gNurseRequests). DbError when start-up did not create it.
db::Recordset ReadNurseRequests(const QString &idNum, const QString &kind);

// The admission's clinical assessments as the assessment list shows them.
db::Recordset ReadAssessmentStatus(const QString &idNum);

// The most characters a revoke's remarks keep, as the hospital database declares them; 0
// (any length) when that cannot be read.
int RevokeRemarksLength();
// Revokes the request `requestNum` of `admission` whole, in one transaction attributed to
// `userId` with the nurse's `remarks`, when the lines still pending under it are exactly
// `items` (item codes, as the nurse was asked about them). False, with nothing written, when
// the department processed or someone revoked any of them meanwhile, or a line was added.
// AdmissionChangedSince when the baby was discharged since the chart read her or the nurse
// lost the right to cancel; DbError when a statement fails. Nothing is revoked then.
bool RevokeNurseRequest(const Admission &admission, const QString &requestNum, const QStringList &items, const QString &userId,
                        const QString &remarks);
