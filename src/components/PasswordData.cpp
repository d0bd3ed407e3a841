#include "components/PasswordData.h"
#include "platform/db/DbError.h"
#include "server/procedures/users/UserProcedures.h"

namespace components {

bool changeStoredPassword(db::Connection &c, const QString &code, const QString &oldScrambled, const QString &newScrambled)
{
    return server::changePassword(c, code, oldScrambled, newScrambled);
}

void endSignIns(db::Connection &c)
{
    try {
        server::endNurseSessions(c);
    } catch (const db::DbError &) {
        // the server is away: its session, and the sign-ins kept by it, end with the connection
    }
}

} // namespace components
