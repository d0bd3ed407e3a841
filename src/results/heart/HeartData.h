#pragma once
// The heart station's reads and hand-overs, free of windows. Every failure is a db::DbError
// reaching the caller.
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
// Hand the 21 ECG or the 12 pulmonary values over, in order, as they are.
void HandOverEcgResult(const QStringList &values);
void HandOverPulmonaryResult(const QStringList &values);

} // namespace results
