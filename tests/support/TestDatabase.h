#pragma once
#include "platform/db/Connection.h"

#include <QTemporaryDir>
#include <memory>

namespace testsupport {

// A fresh, empty hospital database (schema only) for one test case, dropped afterwards.
// SQLite by default; NURSERY_TEST_DB=postgres uses the throw-away server whose admin
// address is in NURSERY_TEST_PG (set by scripts/test).
class TestDatabase {
public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    db::Connection &conn() { return *m_conn; }
    const QString &connectionString() const { return m_cs; }
    // A second workstation on the same database.
    std::unique_ptr<db::Connection> openAnother(const QString &hostName = QStringLiteral("WS-OTHER")) const;

    static bool onPostgres();

private:
    QString m_cs;
    QString m_pgName;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<db::Connection> m_conn;
};

} // namespace testsupport
