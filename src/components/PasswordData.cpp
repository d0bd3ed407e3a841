#include "components/PasswordData.h"
#include "server/procedures/users/UserProcedures.h"

namespace components {

bool changeStoredPassword(db::Connection &c, const QString &code, const QString &credential, const QString &oldScrambled,
                          const QString &newScrambled)
{
    return server::changePassword(c, code, credential, oldScrambled, newScrambled);
}

} // namespace components
