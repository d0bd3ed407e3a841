#pragma once
#include <QString>

namespace db {
class Connection;
}

namespace server {

// The server procedures of the nurses' rights, sign-in remarks and transaction logs:
//   STATION.spNurse_SearchNurseUsers (station code, search text): the active nurses who may
//     sign in to the station whose code starts with the text or whose name contains it,
//     letter case ignored; columns EmployeeCode, EmployeeName ("LAST, FIRST MIDDLE"), Position.
//   STATION.spNurse_SaveUserRights (employee code, rights line, changed by, the line as the
//     editor showed it): creates or replaces the nurse's rights line and
//     records the change; one transaction. The stored line is compared with the shown one
//     under its lock (db::requireAsShown): changed or removed since, the save is
//     refused (DbError Refused) naming the nurse and what her line holds now, nothing
//     written; "" shown stands for no line, and a shown line not given is an error. An
//     unknown employee code is an error, and so is one who changes them who is no active
//     nurse signed in on this very connection (sp_Check_User_Department_Access, unexpired: the
//     server knows its own sessions, nothing sent stands for her), who lacks the supervisory
//     right ("29"), or who gives herself a right her line does not hold.
//     PostgreSQL: the line is locked by the server function lock_user_rights and written by
//     save_user_rights, the role's only ways to lock and write rights.
//   STATION.sp_Nurse_Get_CMRemarks (category): the active standard remarks of the category;
//     columns RemarkID, Remarks.
//   STATION.sp_Nurse_SaveUserLog (type letter, admission number, remarks, user code, station):
//     one row of the nurses' transaction log, stamped with the server's time and the
//     workstation's name. The letter must be one of A to H.
void registerRightsProcedures();

// Creates lock_user_rights and save_user_rights on a PostgreSQL hospital (idempotent; nothing on SQLite), and lets
// the workstations' role `role` (a plain name, as grantApplicationRole checks) run them.
void installRightsFunctions(db::Connection &c);
void grantRightsFunctions(db::Connection &c, const QString &role);

} // namespace server
