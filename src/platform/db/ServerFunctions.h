#pragma once
#include <QString>
#include <QVariantList>
#include <initializer_list>

namespace db {

class Connection;

// Creates, on a PostgreSQL database, the server functions the system's SQL calls, under
// the names SQLite gets from installSqliteFunctions: GETDATE(), HOST_NAME(), ISNULL(a, b),
// DATEDIFF(unit, a, b); and advance_counter, through which the role moves the counters
// (Counter.h). Idempotent. Nothing to do on SQLite.
void installServerFunctions(Connection &c);

// Runs a write the role may make only through server function `function` (Dialect::
// guardedWrite) with `params`, and answers the rows it changed. DbError when it fails.
qint64 runGuardedWrite(Connection &c, const char *function, int arity, const char *plain, const QVariantList &params);

// Grants the workstations' role `role`, on a PostgreSQL database, what they need and nothing
// more: USAGE on the hospital's schemas, SELECT, INSERT, UPDATE, DELETE on their tables but
// only SELECT on the counters' tables, USAGE and SELECT on their sequences, EXECUTE on the
// server functions. A missing role is
// created NOLOGIN (an administrator gives it LOGIN and a password). Run by the owner.
// DbError(General) when `role` is no plain name (letters, digits, '_'); DbError when the
// server refuses. Nothing to do on SQLite.
// A table in `narrower` gets only its own privileges ("SELECT, INSERT": an audit log that
// may be added to but never changed); "SCHEMA.*" names every table of a database.
struct TableGrant {
    const char *table;
    const char *privileges;
};
void grantApplicationRole(Connection &c, const QString &role, std::initializer_list<TableGrant> narrower = {});

} // namespace db
