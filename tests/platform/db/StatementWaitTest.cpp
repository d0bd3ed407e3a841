/*
 * Runs a save on one connection while a second connection may hold the slip row in an open
 * transaction, and records each wait-observer call. Each Between call also tries to use the
 * waiting connection, both by a query and by opening a transaction guard, and notes how it was
 * refused. The three rows cover nothing held, the other save committing during the wait, and a
 * 2000 ms wait that the other save outlasts. The checks then cover the save's outcome, the order
 * and count of steps, and that every use from the observer was refused with the Busy words.
 */
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/wait/StatementWait.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QScopeGuard>
#include <QTest>
#include <algorithm>

using testsupport::TestDatabase;

namespace {

// Read through the given connection so the outcome is checked only after the other transaction has
// been ended.
QString slipValue(db::Connection &c)
{
    return c.Query(QStringLiteral("SELECT value FROM STATION.tbNurseSetup WHERE Field = 'slip'"))["value"].text();
}

void setSlip(db::Connection &c, const QString &value)
{
    // Run by both connections: the other's uncommitted update is what holds back c's save when
    // held is true.
    c.Execute(QStringLiteral("UPDATE STATION.tbNurseSetup SET value = ? WHERE Field = 'slip'"), {value});
}

// What the wait observer was told, and what using the waiting connection from it answered.
struct Told {
    // One entry per observer call; waited holds the matching elapsed ms, which must never
    // decrease.
    QList<db::WaitStep> steps;
    QList<qint64> waited;
    // Gets the error number plus the first sentence of the description, or "(went through)" when a
    // use was not refused.
    QStringList refusals;
    bool backgroundReady = false;
};

} // namespace

// A save held back by another workstation (PostgreSQL: the row; SQLite: the write lock) waits
// in short tries, telling the observer between them; whatever runs there cannot use the
// waiting connection, so the save's transaction is never joined or doomed from outside.
class StatementWaitTest : public QObject {
    Q_OBJECT
private slots:
    void aHeldSaveTellsTheObserverBetweenItsTries_data()
    {
        QTest::addColumn<bool>("held");
        QTest::addColumn<bool>("otherEnds");
        QTest::newRow("nothing held: nothing told") << false << false;
        QTest::newRow("the other save ends meanwhile") << true << true;
        QTest::newRow("the other save outlasts the wait") << true << false;
    }
    void aHeldSaveTellsTheObserverBetweenItsTries()
    {
        QFETCH(bool, held);
        QFETCH(bool, otherEnds);
        TestDatabase t;
        auto &c = t.conn();
        c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseSetup (Field, value, status) VALUES ('slip', '0', '1')"));
        // Without otherEnds, 2000 ms is the limit the held save must outlast and then refuse at.
        c.setBusyWait(otherEnds ? db::Connection::kRowLockWaitMs : 2000);
        auto other = t.openAnother();
        if (held) {
            other->BeginTrans();
            setSlip(*other, QStringLiteral("held"));
        }
        Told told;
        db::setWaitObserver([&](db::WaitStep step, qint64 waitedMs) {
            told.steps << step;
            told.waited << waitedMs;
            if (step != db::WaitStep::Between)
                return;
            const auto refused = [&](const std::function<void()> &use) {
                try {
                    use();
                    told.refusals << QStringLiteral("(went through)");
                } catch (const db::DbError &e) {
                    told.refusals << QString::number(e.number()) + u' ' + e.description().section(u'.', 0, 0);
                }
            };
            refused([&] { c.Query(QStringLiteral("SELECT 1 AS one")); });
            // A guard built here would join the save's own transaction, so it must be refused like
            // the query.
            refused([&] { db::Transaction joined(c); });
            told.backgroundReady = told.backgroundReady || c.backgroundReady();
            // Committing only at the third Between guarantees the count of at least 3 checked
            // later.
            if (otherEnds && told.steps.count(db::WaitStep::Between) == 3)
                other->CommitTrans();
        });
        // Clears the observer on every exit, including a failed check, so later tests are not
        // observed.
        const auto unset = qScopeGuard([] { db::setWaitObserver({}); });

        bool saved = false;
        try {
            db::Transaction::run(c, [&](db::Transaction &tr) {
                setSlip(c, QStringLiteral("saved"));
                tr.commit();
            });
            saved = true;
        } catch (const db::DbError &e) {
            QCOMPARE(e.number(), int(db::DbError::Busy));
            QVERIFY2(e.description().startsWith(QStringLiteral("Another workstation is saving the same records just now")),
                     qPrintable(e.description()));
        }
        QCOMPARE(saved, !held || otherEnds);
        QVERIFY(!c.InTransaction());
        // In the outlasting case the other save still holds the row; rolling it back restores '0'
        // and lets the read below proceed.
        if (other->InTransaction())
            other->RollbackTrans();
        QCOMPARE(slipValue(c), saved ? QStringLiteral("saved") : QStringLiteral("0"));

        if (!held) {
            QVERIFY(told.steps.isEmpty());
            return;
        }
        QVERIFY(told.steps.size() >= 3);
        QCOMPARE(told.steps.first(), db::WaitStep::Began);
        QCOMPARE(told.steps.last(), db::WaitStep::Ended);
        QCOMPARE(told.steps.count(db::WaitStep::Began), 1);
        QCOMPARE(told.steps.count(db::WaitStep::Ended), 1);
        QVERIFY(told.steps.count(db::WaitStep::Between) >= (otherEnds ? 3 : 1));
        QVERIFY(std::is_sorted(told.waited.begin(), told.waited.end()));
        const QString refusal = QString::number(db::DbError::Busy)
                                + QStringLiteral(" This workstation is still waiting for the hospital database to finish another step");
        // Passes only if every refusal equals the Busy words; a single "(went through)" entry
        // fails it.
        QCOMPARE(told.refusals.count(refusal), told.refusals.size());
        // No Between call saw the connection ready, while right after the wait it is.
        QVERIFY(!told.backgroundReady);
        // the wait over, the connection serves again
        QCOMPARE(c.Query(QStringLiteral("SELECT 1 AS one"))["one"].toInt32(), 1);
        QVERIFY(c.backgroundReady());
    }
};

NURSERY_TEST(StatementWaitTest)
#include "StatementWaitTest.moc"
