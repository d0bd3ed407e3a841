#pragma once

namespace server {

// The server procedures of the discharge from the chart. Arguments are compared trimmed.
//
// STATION.Nurse_CheckDischargeNotice (admission): IDNum, RecordStatus, NoticeDate of the
//   admission's discharge order, the latest first; no row when none was sent.
// STATION.List_PendingRequest (admission): RequestNum, RevenueID, ItemID, ItemDescription,
//   RequestDate and Department (the revenue code's name, Null when unknown) of each request
//   still waiting for its department.
// The procedures that write for an admission take the admission gate's lock, and write for
// the admission it holds whatever their first argument names.
//
// STATION.sp_Nurse_Update_Maintained_Room (admission, user, status): closes the room held
//   for the admission with status 'R' (transferred), 'D' (discharged) or 'C' (revoked),
//   stamped with the user and the server's time; DbError for any other status. Updated: the
//   rooms closed (0 when none was held).
// STATION.sp_Nurse_Change_Maintained_Room (admission, new room, its station, its rate,
//   user, room held): the held room replaced by the new one at its rate. Updated: 0 when
//   that room is no longer held.
// PATIENT_DATA.sp_Adm_RoomTransfer (admission, room, date and time, user, rate, direct flag,
//   station): moves the admission still in the ward to the room at the rate, with a done
//   ('Y') row of STATION.tbRoomTransferRequest; DbError when the admission is not in the ward,
//   and when another baby lies in the room and its class is not a shared ward. The admitting
//   department's procedure: it takes no lock.
// STATION.sp_Nurse_RoomTransfer (the same arguments): the station's own direct transfer, the
//   same move for the admission the lock holds.
// STATION.NurseReq_RmTransfer (admission, room, date and time, user, rate, direct flag): a
//   pending ('P') transfer request for the admitting department.
void registerDischargeProcedures();

} // namespace server
