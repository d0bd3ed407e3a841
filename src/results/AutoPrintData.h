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

// Request `requestNum` (trimmed) of department `department` ("LB", "XR", "CT", "US") printed
// now; it leaves the lists and the ward's notice.
void MarkResultPrinted(const QString &requestNum, const QString &department);

} // namespace results
