#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class QSqlDatabase;

namespace db {

// Whether the server ended the PostgreSQL session of `db` while it stood idle (no statement
// under way): between statements the server sends nothing unasked but the session's end, so
// anything waiting on the socket means it is gone. Asks the socket only; sends nothing.
// False for a database of another driver.
bool postgresSessionEnded(const QSqlDatabase &db);

// Whether the server takes a new session now, tried with the libpq connection keywords
// `keywords` ("host=...", "user=...", options; "key=value", a later one winning) without holding the thread inside libpq: the
// socket is waited on a slice at a time and `whileWaiting` runs between slices. False, with
// libpq's words in `why`, when the server refuses or has not finished within the options'
// connect_timeout (15 s without one). The session tried is closed again either way.
bool postgresServerTakesSession(const QStringList &keywords,
                                const std::function<void()> &whileWaiting, QString *why);

} // namespace db
