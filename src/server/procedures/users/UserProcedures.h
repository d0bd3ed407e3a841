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
// in the same time. The nurse is then signed in on the connection that asked
// (startNurseSession); Credential is always empty: nothing the workstation sends again or
// stores stands for her. A code that met too many wrong passwords is refused (DbError Refused,
// tooManyWrongPasswords) without a check.
void registerUserProcedures();

// A sign-in lasts the shift at most.
inline constexpr int kNurseSessionHours = 12;
// Wrong passwords a code may meet before it waits; each one after doubles the wait.
inline constexpr int kFreeWrongPasswords = 5;
inline constexpr int kFirstPasswordWaitSeconds = 60;

// Proves that `scrambled` is active nurse `code`'s password and signs her in on `c`: the
// server keeps the sign-in by its own session (the backend that proved it), so nothing that
// could be replayed elsewhere travels or is stored. PostgreSQL: the password is proved by
// answering a one-time challenge given to this backend, neither it nor its verifier sent; the
// key it gave stays in this process's memory so that a new session of `c` (the server
// restarted, the network came back) proves her again, until kNurseSessionHours are up.
// SQLite: checked and kept in this process, by connection. False for a wrong code or password;
// DbError Refused while the code waits after too many wrong passwords; DbError when the server
// fails.
bool startNurseSession(db::Connection &c, const QString &code, const QString &scrambled);
// Whether active nurse `employee` is signed in on `c`, unexpired.
bool nurseSignedInOn(db::Connection &c, const QString &employee);
// Ends every sign-in on `c` (the program closing); the number ended.
int endNurseSessions(db::Connection &c);
// What a nurse is told while her code waits: "Too many wrong passwords for N001: wait 1 minute
// before trying again."
QString tooManyWrongPasswords(const QString &code, qint64 seconds);

// SQLite's sign-ins last this long from now on; kNurseSessionHours unless a test sets it.
void setLocalNurseSessionLifetime(qint64 milliseconds);
// Ends every wait of this process's codes at once, their counts kept (SQLite keeps them here).
void liftLocalPasswordWaits();

// Changes the password of active nurse `code`, signed in on `c`, from `oldScrambled` to
// `newScrambled` (the scrambled texts the log-in sends): true when the old password is proved
// and the new verifier is stored; her sign-ins elsewhere end. Only a verifier travels, which
// logs no one in. Of two changes at once the later refuses. False, with nothing written,
// otherwise; DbError when the server fails.
bool changePassword(db::Connection &c, const QString &code, const QString &oldScrambled, const QString &newScrambled);

// Stored passwords of the earlier kind (the salted password itself) made verifiers, on either
// backend, run as the owner: nothing is left that logs in. The number changed.
int upgradeStoredPasswords(db::Connection &c);

// Creates, on a PostgreSQL hospital, the sign-in tables and the server functions
// password_challenge, begin_nurse_session, nurse_signed_in_here, end_nurse_sessions and
// change_nurse_password (idempotent; older ones dropped; nothing on SQLite), and lets the
// workstations' role `role` (a plain name, as grantApplicationRole checks) run those five.
void installUserFunctions(db::Connection &c);
void grantUserFunctions(db::Connection &c, const QString &role);

} // namespace server
