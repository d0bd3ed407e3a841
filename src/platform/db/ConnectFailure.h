#pragma once
#include <QString>

namespace db {

struct ConnectionInfo;

// What a nurse reads when the PostgreSQL server gave no session: one plain sentence saying what
// is wrong and what to do (server not reached; password refused for the role, typed in the
// address or held by the password file; a password file others can read, which the client
// library ignores; no password found), then, after a blank line, the client library's own
// text as details. Never throws; a text it does not know gets a general sentence.
QString connectFailureWords(const ConnectionInfo &info, const QString &libraryText);

// The password file the client library reads for `info`: its passfile option, PGPASSFILE, or
// ~/.pgpass.
QString passwordFilePath(const ConnectionInfo &info);

} // namespace db
