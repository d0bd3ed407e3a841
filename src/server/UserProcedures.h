#pragma once

namespace server {

// STATION.sp_Check_User_Department_Access (user code, scrambled password, department):
// one row (EmployeeID, Lastname, FirstName, MiddleName, Initial, Position) when the nurse
// exists, is active, may sign in to the department and the password matches; no row
// otherwise. A wrong code and a wrong password get the same answer in the same time.
void registerUserProcedures();

} // namespace server
