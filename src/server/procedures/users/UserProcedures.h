#pragma once
#include <QString>

namespace db {
class Connection;
}

namespace server {

// STATION.sp_Check_User_Department_Access (user code, scrambled password, department):
// one row (EmployeeID, Lastname, FirstName, MiddleName, Initial, Position, StationCode,
// Credential) when the nurse exists, is active, may sign in to the department and the
// password matches; no row otherwise. A wrong code and a wrong password get the same answer
// in the same time. Credential is her stored hash, which the workstations' role cannot read:
// what shows the server functions that change rights that she gave her password.
void registerUserProcedures();

// Changes the password of active user `code` from `oldScrambled` to `newScrambled` (the
// scrambled texts the log-in sends): true when the old one matched and the new hash is
// stored. The stored hash is written only when it is still the one checked here, so of two
// changes at once the later refuses. PostgreSQL: through the server function
// change_password_hash, the role's only way to write a hash. DbError when the server fails.
bool changePassword(db::Connection &c, const QString &code, const QString &oldScrambled, const QString &newScrambled);

// Creates change_password_hash, password_hash_salt and password_hash_matches on a PostgreSQL
// hospital (idempotent; nothing on SQLite), and lets the workstations' role `role` (a plain
// name, as grantApplicationRole checks) run them.
void installUserFunctions(db::Connection &c);
void grantUserFunctions(db::Connection &c, const QString &role);

} // namespace server
