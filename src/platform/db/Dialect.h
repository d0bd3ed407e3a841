#pragma once
#include "platform/db/ConnectionInfo.h"

#include <QString>
#include <QVariantList>

namespace db {

// Everything that differs between SQLite and PostgreSQL, decided here and nowhere else.
// Reached as connection.dialect(); SQL outside the database layer is written once and
// asks this object where the backends part.
class Dialect {
public:
    explicit Dialect(Backend backend) : m_backend(backend) {}

    // A statement as this backend reads it: ISNULL(a, b), the null default, becomes
    // IFNULL on SQLite (which reads ISNULL as an operator).
    QString statement(const QString &sql) const;

    // A schema file, written in the PostgreSQL form with {AUTOID} (auto-numbered key),
    // {BLOB}, {PREFIX_SEARCH} (the index collation LIKE 'X%' uses) and
    // {CASELESS_PREFIX:column} (the index key caselessPrefix() searches), for this backend.
    QString schema(QString ddl) const;
    // PostgreSQL: each hospital database is a schema of one database, created before the
    // schema files run, and the server functions the SQL calls live in that database.
    // SQLite: attached files, and the functions are registered on each connection.
    bool databasesAreSchemas() const;

    // Typed text as a LIKE pattern that matches it literally ('%', '_' and the escape
    // character are no wildcards): text that starts with `typed`, or contains it. The SQL
    // writes "LIKE ?" followed by likeEscape().
    QString prefixPattern(const QString &typed) const;
    QString containsPattern(const QString &typed) const;
    QString likeEscape() const { return QStringLiteral(" ESCAPE '!'"); }
    // SQLite: a condition, ending in " AND ", that keeps only the rows of a table whose trigram
    // text index `index` (an FTS5 table of the same rows) holds `typed`: a search for text
    // contained in the indexed columns then reads those rows instead of every row; its own
    // condition still decides. Adds its parameter to `params`. "" where the backend's own
    // indexes serve such a search (PostgreSQL), and for text of fewer than three characters,
    // which a trigram index cannot narrow.
    QString containsNarrowing(const QString &index, const QString &typed, QVariantList &params) const;
    // A search for rows whose `column` starts with `typed`, whatever the letter case on
    // either side: the condition (one "?", escape clause included) and its parameter. An
    // index built with {CASELESS_PREFIX:column} serves it.
    QString caselessPrefix(const QString &column) const;
    QString caselessPrefixPattern(const QString &typed) const { return prefixPattern(typed.toUpper()); }
    // A FROM clause that reads `outer` (a table and its alias) first, in the order its ORDER BY
    // asks, and joins to each of its rows the rows of `inner` (a table) as `alias` where `on`
    // holds: the plan walks `outer` whatever the planner's figures about either table say.
    QString outerFirstJoin(const QString &outer, const QString &inner, const QString &alias, const QString &on) const;
    // The statement that shows how this backend would run `sql` (its plan as rows of text).
    QString explain(const QString &sql) const;

    // Ends a SELECT inside a writing transaction so that it locks the rows it reads until the
    // transaction ends: a second save that reads them with this waits for the first to commit,
    // then reads what it left. PostgreSQL takes the lock that leaves rows referring to them
    // free; on SQLite "" (the writing transaction already holds the whole write lock).
    QString lockRows() const;

    // Opens a writing transaction. SQLite takes the write lock at once, so a read-then-write
    // never fails half-way on a lock (and a counter row is locked by it).
    QString beginTransaction() const;
    // PostgreSQL: each statement inside a transaction runs under a savepoint, so a failing
    // one does not end the caller's transaction.
    bool statementSavepoints() const;

    // Counts the tables of hospital database `database` (one of hospitalDatabases()) as the
    // only column "n" of the only row; 0: the database holds nothing yet.
    QString tableCount(const QString &database) const;
    // Run first inside the transaction that creates or upgrades the schema: serialises that
    // step across workstations until the transaction ends. Empty on SQLite, where the writing
    // transaction already holds every file's write lock.
    QString schemaLock() const;
    // Run inside a writing transaction with one bound value, a key ("room NICU-09"): serialises
    // the transactions that take the same key until they end, without locking any row (so a
    // catalogue a workstation only reads can still guard its writes). Empty on SQLite, where the
    // writing transaction already holds every file's write lock.
    QString keyLock() const;
    // What a failed statement's native error code means, as a DbError number: ReadOnly (the
    // database refuses writes: SQLite read-only; PostgreSQL no privilege or a read-only
    // transaction), Conflict (PostgreSQL: a deadlock or a serialization failure; the whole
    // save may be run again), Duplicate (a unique key or index refused the row), Busy (SQLite:
    // another connection holds the write lock; PostgreSQL: the lock wait limit ran out),
    // Unreachable (PostgreSQL: the connection ended, the server is going down, or it ended a
    // session left idle in a transaction), else Statement.
    int failureOf(const QString &nativeErrorCode) const;
    // Makes the session refuse every write from now on (a read-only database, as a test needs it).
    QString readOnlySession() const;

    // The declared length of a text column: three parameters (database, table, column, in any
    // letter case) and one row whose only column "n" holds n of VARCHAR(n), 0 for a text of
    // any length; no row when there is no such column.
    QString textColumnSize() const;

    // Bumps counter column `column` of the one-row table `table` and returns the new value
    // as the only column of the only row; the row stays locked until the transaction ends.
    // raiseCounter moves it to at least `atLeast`, never back. Add their parameters to
    // `params`. PostgreSQL: through the server function advance_counter, the role's only
    // way to write a counter; SQLite, which has no roles: the plain statement.
    QString takeCounter(const QString &table, const QString &column, QVariantList &params) const;
    QString raiseCounter(const QString &table, const QString &column, qint64 atLeast, QVariantList &params) const;
    // An expression that takes the counter's next number inside another statement (its values
    // appended to `params`); empty where a counter is taken by a statement of its own (SQLite,
    // where it is an UPDATE ... RETURNING).
    QString counterTakenInside(const QString &table, const QString &column, QVariantList &params) const;
    // True where a statement's WITH may hold an INSERT (PostgreSQL), so rows of several tables
    // go in one round trip; SQLite writes one table a statement.
    bool writesInWith() const;
    // A write the workstations' role may make only through a server function `function` of
    // `arity` parameters that answers the rows it changed (PostgreSQL); SQLite runs `plain`,
    // the same write with the same parameters. Run it with runGuardedWrite (ServerFunctions.h).
    QString guardedWrite(const char *function, int arity, const char *plain) const;

    // Date arithmetic as SQL expressions over SQL expressions `a`, `b`, `days`:
    // whole `unit` boundaries ("day", "hour", "minute", "second") from a to b, and a + days.
    // dateDiff: DbError(Statement) for any other unit.
    QString dateDiff(const QString &unit, const QString &a, const QString &b) const;
    QString addDays(const QString &a, const QString &days) const;

private:
    Backend m_backend;
};

} // namespace db
