#pragma once
#include <QString>

namespace db { class Connection; }

namespace components {

// Changes the password of the active user `code`, signed in on `c`, from `oldScrambled` to
// `newScrambled` (as the log-in scrambles them): true when the old one matched and the new one
// is stored; false, with nothing changed, when it did not or another change came first.
// DbError when the server fails (Refused while her code waits after wrong passwords).
bool changeStoredPassword(db::Connection &c, const QString &code, const QString &oldScrambled, const QString &newScrambled);

// Ends every sign-in made on `c`: the program is closing. Never throws; the server ends what
// is left when the shift is over.
void endSignIns(db::Connection &c);

} // namespace components
