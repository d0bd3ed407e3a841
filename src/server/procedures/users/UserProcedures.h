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
// in the same time. Credential is the token of the session the sign-in started
// (startNurseSession): what shows the server functions that change rights and passwords who
// she is. No hash travels or comes back.
void registerUserProcedures();

// The sign-in sessions of a hospital without a server (SQLite, files on this workstation):
// kept in this process, as the PostgreSQL server keeps its own in public.nurse_sessions. A
// token is random, names one nurse and lasts kNurseSessionHours.
inline constexpr int kNurseSessionHours = 12;
QString openLocalNurseSession(const QString &employee);
// The nurse whose unexpired session `token` is; empty for an unknown, ended or expired one.
QString localSessionNurse(const QString &token);
// Ends every session of `employee` but `keep` (her password changed: any other is stale).
void endOtherLocalSessions(const QString &employee, const QString &keep);
// How long a session opened from now on lasts; kNurseSessionHours unless a test sets it.
void setLocalNurseSessionLifetime(qint64 milliseconds);

// Proves that `scrambled` is active nurse `code`'s password and starts a session for her: a
// random token, good for kNurseSessionHours, that the rights save and the password change
// take in place of any proof of the password. PostgreSQL: the server keeps the session (only
// the token's hash), and the password is proved by answering a one-time challenge, so
// neither it nor its hash is sent and a proof seen once proves nothing again. SQLite: kept
// in this process. Empty for a wrong code or password. DbError when the server fails.
QString startNurseSession(db::Connection &c, const QString &code, const QString &scrambled);

// Changes the password of active nurse `code`, signed in with `sessionToken`, from
// `oldScrambled` to `newScrambled` (the scrambled texts the log-in sends): true when the
// session is hers and unexpired, the old password matched and the new hash is stored; her
// other sessions end. The stored hash is written only when it is still the one the old
// password gives, so of two changes at once the later refuses. PostgreSQL: through the
// server function change_nurse_password, the role's only way to write a hash. False, with
// nothing written, otherwise; DbError when the server fails.
bool changePassword(db::Connection &c, const QString &code, const QString &sessionToken, const QString &oldScrambled,
                    const QString &newScrambled);

// Creates, on a PostgreSQL hospital, the sessions' tables and password_challenge,
// begin_nurse_session and change_nurse_password (idempotent; the older functions that took a
// hash are dropped; nothing on SQLite), and lets the workstations' role `role` (a plain
// name, as grantApplicationRole checks) run those three.
void installUserFunctions(db::Connection &c);
void grantUserFunctions(db::Connection &c, const QString &role);

} // namespace server
