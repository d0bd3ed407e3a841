#pragma once

namespace server {

// STATION.sp_NUR_AssessmentEntry (fourteen values: hospital number, admission, name, entry
// time, item, quantity, assessment number, amount, user, department, requesting doctor's
// code and name, remarks, specimen; the cash assessment sends the first ten): one "NU" line
// of BILLING.tbCashAssessment.
// STATION.sp_NUR_PrintAssessment (assessment number): that number's print rows afresh from
// its lines; other numbers' rows stay.
void registerAssessmentProcedures();

} // namespace server
