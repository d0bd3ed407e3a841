#pragma once

namespace server {

// The scheduling database's procedures:
// SCHEDULE.sp_List_ORRooms (): the rooms in use, column "Room Name", in the room order.
// SCHEDULE.sp_Get_ORSCHEDULE (date, a date value or "mm/dd/yyyy"): the confirmed bookings
//   starting that day, columns RoomName, StartTime, Length (minutes), Description,
//   CategoryName, by room and start.
// SCHEDULE.sp_Get_TransactionDate (): the server time in Tdate.
// SCHEDULE.sp_Save_RequestORSchedule (start, details, start again, admission, employee,
//   procedure, surgeon, anesthesiologist, hospital number, station, remarks): records one
//   pending request under the next request number (the caller's transaction takes it) and
//   answers it in RequestNum. Starts are date values or "mm/dd/yyyy h:mm:ss AM/PM" text.
//   Run with the admission gate's lock, it stores the lock's admission and hospital number.
// SCHEDULE.sp_ListORSchedule_Request (station): the station's requests, newest operation
//   first: "Operation Date/Time", "Room", "Procedure", "Surgeon", "Requested By",
//   "Admission No.", "Hospital No.", "Status", "Request No.".
// SCHEDULE.sp_Revoke_ORSchedule_Request (admission, hospital number, employee, request
//   number), under the admission's lock: revokes the lock's admission's request while it is
//   neither confirmed nor revoked; Revoked answers 1 when it did, 0 when the request is gone,
//   not hers, or was confirmed or revoked before.
// DbError when an argument that must be a date or a number is not one.
void registerScheduleProcedures();

} // namespace server
