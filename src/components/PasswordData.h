#pragma once
#include <QString>

namespace db { class Connection; }

namespace components {

// Changes the password of the active user `code`, signed in with the session token `credential`,
// from `oldScrambled` to `newScrambled` (as the
// log-in scrambles them): true when the old one matched and the new one is stored; false, with
// nothing changed, when it did not or another change came first. DbError when the server fails.
bool changeStoredPassword(db::Connection &c, const QString &code, const QString &credential, const QString &oldScrambled,
                          const QString &newScrambled);

} // namespace components
