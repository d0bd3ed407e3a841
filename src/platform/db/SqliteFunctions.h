#pragma once
#include <QByteArray>
#include "platform/db/wait/StatementWait.h"

#include <QElapsedTimer>

struct sqlite3;

namespace db {

// Per-connection state the SQLite callbacks read.
struct SqliteContext {
    sqlite3 *handle = nullptr;
    QByteArray hostName;
    QByteArray fixedNow; // what GETDATE() answers while a test holds the server clock; empty: the clock
    QElapsedTimer clock;
    qint64 limitMs = 0; // 0: no limit
    bool timedOut = false;
    QElapsedTimer busySince; // while waiting for another connection's write lock
    int busyWaitMs = 0;      // how long before the statement fails busy (Connection::setBusyWait)
    bool waitShown = false;  // the lock-wait indicator was told "waiting" for this statement
    WaitTelling telling;     // the wait observer, between the busy handler's tries
    qint64 toldAtMs = 0;     // into the wait, when the observer was last told
    bool betweenTries = false;
};

// Ends the statement's wait: the indicator is told false when it was told true, the wait
// observer Ended when it was told the wait began.
void endLockWait(SqliteContext &ctx);
// Tells the lock-wait indicator (if any) directly: PostgreSQL's waits are the server's.
void indicateLockWait(bool waiting);

// GETDATE(), HOST_NAME() and DATEDIFF(unit, a, b) as the SQL expects them (ISNULL(a, b)
// becomes SQLite's IFNULL in the connection),
// plus the progress handler that interrupts a statement past its command timeout and the
// busy handler that waits busyWaitMs for another connection's write lock.
void installSqliteFunctions(SqliteContext &ctx);
void armSqliteDeadline(SqliteContext &ctx, int seconds);
void disarmSqliteDeadline(SqliteContext &ctx);

// T-SQL DATEDIFF: the number of unit boundaries ("day", "hour", "minute", "second")
// crossed from a to b.
qint64 dateDiff(const QString &unit, const QDateTime &a, const QDateTime &b, bool *ok);

} // namespace db
