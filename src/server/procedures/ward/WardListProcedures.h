#pragma once

namespace server {

// STATION.sp_Get_NUR_PatientList (kind, last name, hospital number, admission number
// [, at most this many rows [, after skipping this many]]).
// Kind 'C': the ward's own patients (rooms of the NIC / NICU stations); any other kind:
// the whole hospital. Without a search text it lists the patients still admitted; with
// one it searches every admission (last name by prefix, numbers exactly).
// Ten columns, in this order: hospital number, admission number, patient name, admission
// date, discharge date, billing date, cash-basis flag ("1" / "0"), cash-basis note (shown
// without its last character), room, birth date. Sorted by last name, first name, latest
// admission first, then admission number, so that a list read a part at a time (the first
// screen, then the rest) holds every row once. The first part of a long list is read
// through the name index, without sorting the whole list.
void registerWardListProcedures();

} // namespace server
