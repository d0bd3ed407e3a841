#pragma once

namespace server {

// The server procedures of the discharge notices the ward clears. A notice is a discharge
// order Billing received or processed ('F', 'P') of an admission still in the house; the
// ward has cleared it once it has a 'NICU' row in STATION.tbNurseClearance. Arguments are
// compared trimmed.
//
// STATION.spNICU_LoadDischargeNotice (no argument): Patientname, RoomID, IdNum,
//   dischargenurse, Noticedate, ClearDate (null while open), by notice time, those without
//   one last.
// STATION.spNICU_LoadDischargeNoticePatient (admission): one row, Lastname, FirstName,
//   MiddleName, HospNum, IdNum, AdmDate, Doctor, RoomID, Noticedate, OrderedDate,
//   dischargenurse, Remarks, UserID (who cleared), ClearDate, ClearRemarks; no row when the
//   admission has no such notice.
// STATION.spNICU_ClearPatientForDischarge (admission, user, remarks), under the admission's
//   lock, whose admission it clears: the ward's clearance stamped with the server's time.
//   Updated: 1, or 0 when the admission has no notice or was cleared already (the stored
//   clearance stays as it was).
void registerDischargeDeskProcedures();

} // namespace server
