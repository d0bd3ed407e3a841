#pragma once

namespace server {

// What the case-rate discharge order reads of billing.
//   STATION.sp_Get_Patient_CurrentPostedProcedure (admission): one row per procedure posted
//     to the admission and not taken back (the bill's lines of services with an RVS code):
//     "RVS Code", "Description" (the relative value scale's, else the service's), "RUV Points",
//     "Operation Date" (the last posting), "Hospital Fee" (the posted amount), "Professional
//     Fee" (0: doctors bill their own), "Case Rate" (the procedure's package).
//   STATION.sp_Get_Patient_AdditionalDoctors (admission): ID and Name ("LAST, FIRST MIDDLE")
//     of the attending doctors 3, 4 and 8 to 15 the patient's doctors window added, in that order.
//   STATION.Nurse_GetICDDiagnosis (admission): the coded final diagnoses saved with the order,
//     in their order, by position: the saved description, the ICD code, an empty RVS code, the
//     saved description, then empty units, package, fees and operation date.
void registerCaseRateProcedures();

} // namespace server
