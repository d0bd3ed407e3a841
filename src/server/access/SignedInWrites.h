#pragma once
#include <QString>

namespace db {
class Connection;
}

namespace server {

// On a PostgreSQL hospital, what a workstation writes needs a nurse signed in on its own server
// session (begin_nurse_session): every table the role may write (applicationWrites) refuses a
// workstation's statement otherwise, and the audit logs take their time from the server's clock
// and their nurse from that sign-in, whatever the workstation sent. A workstation's session is
// one whose log-in role is a member of a group the hospital was granted to (registerWorkstationGroup),
// other than the group itself (which logs in nowhere), and neither the owner's nor a superuser's:
// the set-up, the demo rows and other owners' work keep what they write. Idempotent; needs the
// tables and the sign-in functions (installUserFunctions). Nothing on SQLite.
void installSignedInWrites(db::Connection &c);
// Marks `role` (a plain name, as grantApplicationRole checks) as a group of workstations.
void registerWorkstationGroup(db::Connection &c, const QString &role);

// What a workstation's write is refused with when no nurse is signed in on its session.
QString noNurseSignedInText();

} // namespace server
