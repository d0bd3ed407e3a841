#pragma once
// The verified results a station waits to print, free of windows. Every failure is a
// db::DbError reaching the caller.
#include "platform/db/Recordset.h"

#include <QString>

namespace results {

// The station's laboratory requests waiting: patient, exam, verified date, charge slip,
// request, admission.
db::Recordset ReadLabAutoPrint(const QString &station);

// The station's radiology requests of `kind` (1 X-ray, 2 CT scan, 3 ultrasound) waiting:
// patient, exam, verified date, exam code, request, admission, hospital number, room, sex,
// age, address, civil status, attending doctor, result doctor.
db::Recordset ReadRadiologyAutoPrint(const QString &station, int kind);

// Request `requestNum` (trimmed) of department `department` ("LB", "XR", "CT", "US") of the
// admission `idNum` printed now, under the admission's lock; it leaves the lists and the
// ward's notice. A discharged baby's result is marked too; AdmissionChangedSince when she is
// no longer admitted under that number (nothing marked).
void MarkResultPrinted(const QString &idNum, const QString &requestNum, const QString &department);

} // namespace results
