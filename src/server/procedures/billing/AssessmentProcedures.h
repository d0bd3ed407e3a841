#pragma once

namespace server {

// STATION.sp_NUR_AssessmentEntry (fifteen values: hospital number, admission, name, entry
// time, item, quantity, assessment number, amount, user, department, requesting doctor's
// code and name, remarks, specimen, unit price; the unit price may be left out): one "NU"
// line of BILLING.tbCashAssessment. DbError(Conversion) for an amount, quantity or price that
// is no number.
// STATION.sp_NUR_PrintAssessment (assessment number): that number's print rows afresh from
// its lines, each with the unit price it was saved with (a line saved without one: its amount
// over its quantity); other numbers' rows stay.
void registerAssessmentProcedures();

} // namespace server
