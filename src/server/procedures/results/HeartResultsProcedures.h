#pragma once

namespace server {

// The chart's heart station and department result lists, over STATION.tbHeartResult and
// STATION.tbDepartmentResult:
//   STATION.Nurse_GetHrt (admission): the heart station results, packages as one row;
//   STATION.sp_Nurse_HS_Result_PackageExams (admission, package request): FormType and
//     RequestNum of the package's exams;
//   sp_hrtsearchresult (kind letter, request): the ECG ("E") or pulmonary ("R") readings;
//   Nurse_addecg_rep (21 values), Nurse_addpulmo_rep (12 values): store what the chart hands
//     over, as sent;
//   STATION.Nurse_GetPT, Nurse_GetNuclear, Nurse_GetPulmo, Nurse_GetNeuro (admission): the
//     department's results.
// Dates are "MM/dd/yyyy hh:mm AP" text; a missing doctor or value is Null.
void registerHeartResultsProcedures();

} // namespace server
