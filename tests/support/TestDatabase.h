#pragma once
#include "platform/db/Connection.h"

#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace testsupport {

// A fresh, empty hospital database (schema only) for one test case, dropped afterwards.
// SQLite by default; NURSERY_TEST_DB=postgres uses the throw-away server whose admin
// address is in NURSERY_TEST_PG (set by scripts/test). There conn() logs in as the
// workstations' application role, which may read and write rows but change no schema.
class TestDatabase {
public:
    // Schema: the tables only, for a case that inserts the rows it needs. Demo: the hospital
    // `nursery --create-hospital --demo` makes, demo rows and all, for the roads.
    enum class Contents { Schema, Demo };
    explicit TestDatabase(Contents contents = Contents::Schema);
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    db::Connection &conn() { return *m_conn; }
    const QString &connectionString() const { return m_cs; }
    // Where the program under test connects: PostgreSQL, as a workstation's own log-in role, a
    // member of the hospital's group (the server then holds its writes to a nurse signed in on
    // its session); SQLite: connectionString().
    QString programConnectionString() const;
    // A second workstation on the same database.
    std::unique_ptr<db::Connection> openAnother(const QString &hostName = QStringLiteral("WS-OTHER")) const;
    // PostgreSQL: a workstation logged in as a role holding exactly what the administrator's
    // create command grants (conn()'s role may also add fixture rows). SQLite: openAnother.
    std::unique_ptr<db::Connection> openAsWorkstation(const QString &hostName = QStringLiteral("WS-GRANTED")) const;
    // PostgreSQL: a station logged in as its own role, a member of openAsWorkstation's group, as
    // each workstation of a hospital is: it writes only with a nurse signed in on its session.
    // SQLite: openAnother.
    std::unique_ptr<db::Connection> openAsStation(const QString &hostName = QStringLiteral("WS-STATION")) const;

    // Runs `sql` on c's database as its owner, for a test that drops or renames a table: the
    // application role may not (SQLite: on c itself). DbError when it fails.
    static void executeAsOwner(db::Connection &c, const QString &sql, const QVariantList &params = {});
    // Runs `work` on a connection to c's database as its owner, for a fixture that writes what
    // the application role may not (a counter set to a given number; SQLite: on c itself).
    static void asOwner(db::Connection &c, const std::function<void(db::Connection &owner)> &work);

    static bool onPostgres();
    // The test server's admin address with `database` as its database (PostgreSQL only).
    static QString pgAdminAddress(const QString &database);

private:
    QString m_cs;
    QString m_pgName;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<db::Connection> m_conn;
};

} // namespace testsupport
