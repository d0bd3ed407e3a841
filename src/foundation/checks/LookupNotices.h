#pragma once
// The look-ups that show the error notice themselves: a field or a price that cannot be read
// is told once and treated as "no", so the nurse can go on. For the forms only; a data unit
// asks their twins in Lookups.h, which throw.
#include <QString>

// The admission's precautions (out-patient history when the number ends in "B"). A failure
// shows the error notice and gives "".
QString GetPatientPrecautions(const QString &idNum);

// True when the unit price of the code may be edited (doctors' fees, DRCR 'P'). A failure
// shows the error notice and answers False.
bool IsDrCrPRevenue(const QString &revenueCode);

// True when the admission's company is an HMO (class "P"). A failure shows the error
// notice and answers False.
bool IsHMOPatient(const QString &idNum);

// True when the code's items are pharmacy stock. A failure shows the error notice and
// answers False.
bool IsPharmacyRevenue(const QString &revenueCode);
