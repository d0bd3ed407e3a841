#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <span>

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
// more: USAGE on the hospital's schemas (none on their sequences), SELECT on every table, and on the
// tables of `writes` only the privileges named there ("INSERT, DELETE") and UPDATE of the columns
// named there, never of a whole row; EXECUTE on the server functions. Whatever the role held before is taken back first, so a table dropped from
// `writes` is read-only once this has run again. The counters' tables must not be among
// `writes`: they move only through advance_counter. A missing role is created NOLOGIN (an
// administrator gives it LOGIN and a password). Run by the owner.
// DbError(General) when `role` is no plain name (letters, digits, '_'), `writes` names a
// counter, grants UPDATE of a whole row or names a column that is no plain name; DbError when
// the server refuses. Nothing to do on SQLite.
// A column of `hidden` is not even read: the role may SELECT the table's other columns only.
// The database's own lock_timeout and idle_in_transaction_session_timeout are set to the
// program's row wait and idle-save limit, so they bind every session, not only the program's.
struct TableGrant {
    const char *table;
    const char *privileges;        // INSERT and DELETE, as "INSERT, DELETE"; "" for none
    const char *updates = nullptr; // the columns the role may UPDATE, as "RoomID, RoomRate"
};
struct HiddenColumn {
    const char *table;
    const char *column;
};
void grantApplicationRole(Connection &c, const QString &role, std::span<const TableGrant> writes,
                          std::span<const HiddenColumn> hidden = {});
// The columns `g` lets the role update, as written there.
QStringList updatedColumns(const TableGrant &g);

} // namespace db
