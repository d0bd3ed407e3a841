#pragma once

namespace server {

// The server procedures of an admission's doctors:
//   STATION.Nurse_LoadPxDoctors (admission number): one row (none for an unknown admission)
//     with ADr3Code/ADr3Name to ADr15Code/ADr15Name, the stored attending doctors 3 to 15 and
//     their names "LAST, FIRST MIDDLE" ("" for an empty slot or an unknown code).
//   STATION.sp_Nurse_Update_Patient_Doctors (admission number, Dr.1, Dr.2, Dr.3, Dr.4, Dr.5,
//     admitting, referring, Dr.6, Dr.7, Dr.8 [, Dr.9 ... Dr.15]), called with the admission's
//     lock, for the lock's admission whatever the first argument says: stores the slots sent (blank:
//     none); the slots of Dr.9 to Dr.15 only when sent (a Null argument keeps the stored one).
//     A slot that takes a new doctor has its date in STATION.TBUPDATEDRLOGS set to the
//     server's time. An unknown admission is an error.
//   STATION.sp_Save_Station_Logs (admission number, remark, user id, station code): one row of
//     STATION.tbStationLogs stamped with the server's time and the workstation's name.
void registerDoctorProcedures();

} // namespace server
