#pragma once

class QSqlDatabase;

namespace db {

// Whether the server ended the PostgreSQL session of `db` while it stood idle (no statement
// under way): between statements the server sends nothing unasked but the session's end, so
// anything waiting on the socket means it is gone. Asks the socket only; sends nothing.
// False for a database of another driver.
bool postgresSessionEnded(const QSqlDatabase &db);

} // namespace db
