#pragma once

namespace server {

// The procedures the main window polls (station code as the one argument unless said):
//   STATION.sp_Nurse_Get_Patient_ForDischarge: the station's admissions whose discharge order
//     Billing has processed ('P') and who have not left; columns HospNum, IDNum, Status,
//     PatientName, "Notice Date", "Good Up To", AdmDate, RoomID, AttendingDr1, "Billing Date";
//     the longest-waiting first.
//   STATION.sp_Nurse_Get_Patient_ClaimSlip: the station's bill claim slips not yet printed
//     ('P'); IDNum first.
//   STATION.sp_Nurse_Get_Patient_ForDischargeInstructions_MedicationSheet: the station's
//     admissions with a discharge order sent ('F', 'P', 'Y') that have not left, and those
//     that left today (server date); IDNum, HospNum, PatientName, DcrDate, NoticeDate, AdmDate,
//     RoomID, Status.
//   STATION.sp_Nurse_Get_ResultsAutoPrint: verified results of the station's admissions not
//     yet printed.
//   STATION.spNICU_LoadDischargeNoticeCount (no argument): one row, recCount, the discharge
//     orders sent ('F', 'P') of admissions not yet cleared by the nursery (NICU).
void registerPollProcedures();

} // namespace server
