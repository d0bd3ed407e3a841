#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QTest>

using testsupport::TestDatabase;

namespace {

int logCount(db::Connection &c)
{
    return c.Query(QStringLiteral("SELECT COUNT(*) AS n FROM STATION.tbStationLogs"))["n"].toInt32();
}

void addLog(db::Connection &c, const QString &remarks)
{
    c.Execute(QStringLiteral("INSERT INTO STATION.tbStationLogs (Idnum, Remarks) VALUES ('126001', ?)"), {remarks});
}

// A step of a save that opens its own guard, as a server procedure does.
void step(db::Connection &c, const QString &remarks, bool fail)
{
    db::Transaction t(c);
    addLog(c, remarks);
    if (fail)
        throw db::DbError(db::DbError::Statement, QStringLiteral("step failed"));
    t.commit();
}

} // namespace

class TransactionTest : public QObject {
    Q_OBJECT
private slots:
    void innerGuardJoinsAndOutermostCommits()
    {
        TestDatabase t;
        auto &c = t.conn();
        auto other = t.openAnother();
        db::Transaction outer(c);
        addLog(c, QStringLiteral("outer"));
        step(c, QStringLiteral("inner"), false);
        QVERIFY(c.InTransaction()); // the inner commit left the transaction to the outer guard
        if (TestDatabase::onPostgres()) // SQLite's writer lock would make this read wait
            QCOMPARE(logCount(*other), 0);
        outer.commit();
        QVERIFY(!c.InTransaction());
        QCOMPARE(logCount(*other), 2);
    }

    // The outer transaction was opened by a guard or by a direct BeginTrans: either way an
    // inner step that failed must not let the outer commit save the other half.
    void failedInnerStepDoomsTheOuterCommit_data()
    {
        QTest::addColumn<bool>("outerIsGuard");
        QTest::newRow("guard") << true;
        QTest::newRow("BeginTrans") << false;
    }
    void failedInnerStepDoomsTheOuterCommit()
    {
        QFETCH(bool, outerIsGuard);
        TestDatabase t;
        auto &c = t.conn();
        std::optional<db::Transaction> guard;
        if (outerIsGuard)
            guard.emplace(c);
        else
            c.BeginTrans();
        addLog(c, QStringLiteral("first half"));
        try {
            step(c, QStringLiteral("second half"), true);
        } catch (const db::DbError &) {
            // a caller that swallows the error and carries on
        }
        QVERIFY(c.InTransaction());
        try {
            if (guard)
                guard->commit();
            else
                c.CommitTrans();
            QFAIL("the doomed transaction committed");
        } catch (const db::DbError &e) {
            QCOMPARE(e.number(), int(db::DbError::Transaction));
        }
        QVERIFY(!c.InTransaction());
        QCOMPARE(logCount(c), 0);
        // the next transaction starts clean
        step(c, QStringLiteral("next save"), false);
        QCOMPARE(logCount(c), 1);
    }

    // Each refused statement inside a transaction must give its prepared statement back: a
    // long shift of refusals would otherwise fill the server session.
    void refusedStatementsInsideATransactionLeaveNoPreparedStatement()
    {
        TestDatabase t;
        auto &c = t.conn();
        if (!TestDatabase::onPostgres())
            QSKIP("SQLite keeps no prepared statements on a server");
        auto prepared = [&] { return c.Query(QStringLiteral("SELECT COUNT(*) AS n FROM pg_prepared_statements"))["n"].toInt32(); };
        const int before = prepared();
        db::Transaction tr(c);
        for (int i = 0; i < 300; ++i) {
            QVERIFY_THROWS_EXCEPTION(db::DbError, c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseUserLogs (TransType, TransDate, UserID) "
                                                                           "VALUES (?, GETDATE(), NULL)"),
                                                            {QStringLiteral("A")}));
        }
        addLog(c, QStringLiteral("after the refusals"));
        tr.commit();
        QCOMPARE(prepared(), before);
        QCOMPARE(logCount(c), 1);
    }
};

NURSERY_TEST(TransactionTest)
#include "TransactionTest.moc"
