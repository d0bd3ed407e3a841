#pragma once
// The heart station's reads and hand-overs, free of windows. Every failure is a db::DbError
// reaching the caller.
#include "foundation/admission/Admission.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <QStringList>

namespace results {

// The heart station results of the admission `idNum`, sent as the chart holds it.
db::Recordset ReadHeartResults(const QString &idNum);
// FormType and RequestNum of each exam of the package `requestNum` of the admission.
db::Recordset ReadHeartPackageExams(const QString &idNum, const QString &requestNum);
// The readings of the request's ECG (kind "E") or pulmonary (kind "R") result.
db::Recordset ReadHeartReadings(const QString &kind, const QString &requestNum);
// Hand the 21 ECG or the 12 pulmonary values of `admission` over, in order, as they are but
// for the admission number, the one the gate's lock holds (a discharged baby's results are
// handed over too). AdmissionChangedSince when she is no longer admitted under that number.
void HandOverEcgResult(const Admission &admission, const QStringList &values);
void HandOverPulmonaryResult(const Admission &admission, const QStringList &values);

} // namespace results
