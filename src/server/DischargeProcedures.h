#pragma once

namespace server {

// The server procedures of the discharge from the chart. Arguments are compared trimmed.
//
// STATION.Nurse_CheckDischargeNotice (admission): IDNum, RecordStatus, NoticeDate of the
//   admission's discharge order, the latest first; no row when none was sent.
// STATION.List_PendingRequest (admission): RequestNum, RevenueID, ItemID, ItemDescription,
//   RequestDate of each request still waiting for its department.
// STATION.sp_Nurse_Update_Maintained_Room (admission, user, status): closes the room held
//   for the admission with status 'R' (transferred), 'D' (discharged) or 'C' (revoked),
//   stamped with the user and the server's time; DbError for any other status.
void registerDischargeProcedures();

} // namespace server
