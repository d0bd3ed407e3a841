#pragma once

namespace server {

// STATION.sp_Get_Recievable_NUPatient (patient type, last name, hospital number, admission
//   number): the admissions and "B" visits billing has not invoiced whose last name starts
//   with the last name, or whose hospital or admission number equals the typed one (a blank
//   text matches nothing); "Hospital #", "Admission #", "Patient Name", "Admission Date",
//   "Discharged Date", "Billing Date", the newest admission first.
// STATION.sp_Nurse_Check_Patient_If_CashBasis (admission, patient type): one row when the
//   admission has its flag row and is not cleared for charging the ward's charges.
// STATION.sp_NUR_AssessmentStatus (admission): one row per line of the admission's cash
//   assessments ("NU"), the oldest first: LineKey, DEPARTMENT, RevenueID, ItemID, AMOUNT,
//   AssessNum, AssessType, UserID, DATE (date and time), OR NUMBER, STATUS ("REVOKED" once
//   revoked, "GIVEN" once the cashier wrote an official receipt number, else "").
void registerReceivableProcedures();

} // namespace server
