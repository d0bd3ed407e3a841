#pragma once

namespace server {

// The server procedures behind the patient and admission checks and the patient, item and
// rate look-ups. Every argument is compared trimmed, as the hospital server compares text.
//
// STATION.sp_Nurse_Check_ClearedDepartment (admission, department): the department's
//   clearance row (ClearDate, Null while not yet cleared); no row when none was asked.
// STATION.sp_Nurse_Check_Maintained_Room (admission): OldRoomID, Station (name), RoomRate of
//   the room held for the admission; no row when none is held.
// STATION.Check_UnpaidAssessments (admission, type): RefNum, Amount of each assessment of the
//   type that is neither paid nor revoked.
// STATION.sp_Nurse_Check_Patient_IsSeniorCitizen (admission): a row when the patient is 60
//   or older on the server's date.
// STATION.Check_NotAdministeredMeds (admission, item, mode): Unused, the quantity requested
//   (not revoked) less the quantity administered; mode 2 counts pharmacy requests only,
//   other modes every department. No row when the item was never requested.
// STATION.CheckIfPNF (item): a row when the item is on the national formulary.
// STATION.CheckIfValidPHICPatient (admission): a row when the patient of the admission
//   (in- or out-patient) has a PhilHealth number.
// STATION.CheckIfStayedOneDay (admission): a row when 24 hours have passed since admission.
// STATION.sp_Nurse_Check_Request (request number): StationID, RecordStatus, RevokeBy,
//   RevokeDate, ProcessBy, ProcessDate of the request's first item.
// STATION.Nurse_CheckExam_Posted (admission, item, department): ProcessDate of the item's
//   request processed on the server's date, the latest first.
// STATION.sp_Nurse_Get_RoomClassification (room): RoomClassID.
// STATION.sp_Get_ARCodes (department, station, mode): ARCode.
// STATION.sp_Nurse_Get_MarvoleType (admission, patient type): marvole.
// STATION.Nurse_GetHMORateByClass (revenue code, item, room class): HMORate.
// PATIENT_DATA.sp_Check_Patient_For_ReceivableUpdate (admission): IsReceivableUpdate, 1
//   while late charges may still be posted: until billing invoices the account.
// RADIOLOGY.Radiology_CheckIfHMO (admission): Class of the admission's company ('P' for an
//   HMO); no row when the admission is unknown.
void registerPatientProcedures();

} // namespace server
