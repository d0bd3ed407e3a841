#include "platform/db/Connection.h"
#include "platform/db/Counter.h"
#include "platform/db/DbError.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSet>
#include <QTest>
#include <thread>

using testsupport::TestDatabase;

namespace {

void createCounterRow(db::Connection &c)
{
    TestDatabase::executeAsOwner(c, QStringLiteral("INSERT INTO STATION.tbNURChargeSlip (ChargeSlip, AssessmentNum) VALUES (1000, 500)"));
}

qint64 takeAlone(db::Connection &c, const db::Counter &counter)
{
    db::Transaction t(c);
    const qint64 n = db::take(c, counter);
    t.commit();
    return n;
}

// As a nurse does when told another workstation is saving: saves again. SQLite hands its
// write lock to no one in turn, so a loop that saves without pause can keep another out.
qint64 takeAgainWhenBusy(db::Connection &c, const db::Counter &counter)
{
    for (int tries = 1;; ++tries) {
        try {
            return takeAlone(c, counter);
        } catch (const db::DbError &e) {
            if (e.number() != db::DbError::Busy || tries == 10)
                throw;
        }
    }
}

// Every number once, and no gap: numbers 1001 .. 1000 + count.
void verifyAllDifferent(const QList<qint64> &numbers, int count)
{
    const QSet<qint64> distinct(numbers.begin(), numbers.end());
    QCOMPARE(numbers.size(), count);
    QCOMPARE(distinct.size(), count);
    QCOMPARE(*std::min_element(numbers.begin(), numbers.end()), 1001);
    QCOMPARE(*std::max_element(numbers.begin(), numbers.end()), 1000 + count);
}

} // namespace

class CounterTest : public QObject {
    Q_OBJECT
private slots:
    void takesNextNumberOfItsOwnColumn()
    {
        TestDatabase t;
        auto &c = t.conn();
        createCounterRow(c);
        QCOMPARE(takeAlone(c, db::counters::ChargeSlip), 1001);
        QCOMPARE(takeAlone(c, db::counters::ChargeSlip), 1002);
        QCOMPARE(takeAlone(c, db::counters::AssessmentNum), 501);
        QCOMPARE(c.Query(QStringLiteral("SELECT ChargeSlip, AssessmentNum FROM STATION.tbNURChargeSlip"))["ChargeSlip"].toInt32(), 1002);
    }

    void rolledBackSaveGivesItsNumberBack()
    {
        TestDatabase t;
        auto &c = t.conn();
        createCounterRow(c);
        {
            db::Transaction tx(c);
            QCOMPARE(db::take(c, db::counters::ChargeSlip), 1001);
        } // the save failed
        QCOMPARE(takeAlone(c, db::counters::ChargeSlip), 1001);
    }

    void refusesWithoutTransactionOrRow()
    {
        TestDatabase t;
        auto &c = t.conn();
        try {
            db::take(c, db::counters::ChargeSlip);
            QFAIL("taken outside a transaction");
        } catch (const db::DbError &e) {
            QCOMPARE(e.number(), int(db::DbError::Transaction));
        }
        db::Transaction tx(c);
        try {
            db::take(c, db::counters::ChargeSlip); // the fresh database has no counter row
            QFAIL("taken from a missing row");
        } catch (const db::DbError &e) {
            QCOMPARE(e.number(), int(db::DbError::General));
            QVERIFY2(e.description().contains(QLatin1String("tbNURChargeSlip")), qPrintable(e.description()));
        }
        tx.commit();
        QVERIFY(c.Query(QStringLiteral("SELECT ChargeSlip FROM STATION.tbNURChargeSlip")).isEmpty());
    }

    void holdLocksWithoutTakingANumber()
    {
        TestDatabase t;
        auto &c = t.conn();
        try {
            db::hold(c, db::counters::ChargeSlip);
            QFAIL("held outside a transaction");
        } catch (const db::DbError &e) {
            QCOMPARE(e.number(), int(db::DbError::Transaction));
        }
        {
            db::Transaction tx(c);
            QVERIFY_THROWS_EXCEPTION(db::DbError, db::hold(c, db::counters::ChargeSlip)); // no counter row yet
        }
        createCounterRow(c);
        db::Transaction tx(c);
        db::hold(c, db::counters::ChargeSlip);
        QCOMPARE(db::take(c, db::counters::ChargeSlip), 1001);
        tx.commit();
    }

    // A row the save holds already is not locked again; a number taken into its insert, or
    // with a read about it, is the counter's next one, and a second save's hold locks anew.
    void aSaveLocksItsCounterOnceAndTakesItsNumberInItsStatement()
    {
        TestDatabase t;
        auto &c = t.conn();
        createCounterRow(c);
        {
            db::Transaction tx(c);
            db::hold(c, db::counters::ChargeSlip);
            const qint64 sent = c.roundTrips();
            db::hold(c, db::counters::AssessmentNum); // the same row
            QCOMPARE(c.roundTrips(), sent);
            const qint64 written = db::takeInto(c, db::counters::ChargeSlip,
                                                QStringLiteral("INSERT INTO STATION.tbNURChargePrint (LineNum, RefNum, ItemID) "
                                                               "VALUES (%1, ?, ?) RETURNING LineNum"),
                                                {QStringLiteral("S1"), QStringLiteral("X1")});
            QCOMPARE(written, 1001);
            QCOMPARE(c.Query(QStringLiteral("SELECT LineNum FROM STATION.tbNURChargePrint WHERE RefNum = 'S1'"))[0].toInt32(), 1001);
            QVariant rows;
            QCOMPARE(db::takeAndRead(c, db::counters::ChargeSlip,
                                     QStringLiteral("(SELECT COUNT(*) FROM STATION.tbNURChargePrint WHERE CAST(LineNum + 1 AS VARCHAR(20)) = %1)"),
                                     &rows),
                     1002);
            QCOMPARE(rows.toInt(), 1); // the row written with the number before it
            if (TestDatabase::onPostgres())
                QCOMPARE(c.roundTrips(), sent + 3); // two takes and the check of the first row
            tx.commit();
        }
        db::Transaction tx(c);
        const qint64 sent = c.roundTrips();
        db::hold(c, db::counters::ChargeSlip);
        QCOMPARE(c.roundTrips(), sent + 1);
        QCOMPARE(db::take(c, db::counters::ChargeSlip), 1003);
        tx.commit();
    }

    // A counter is moved forward to a number, never back; hold leaves it where it stands.
    void raiseMovesForwardOnly()
    {
        TestDatabase t;
        auto &c = t.conn();
        createCounterRow(c);
        db::Transaction tx(c);
        QCOMPARE(db::raise(c, db::counters::ChargeSlip, 1500), 1500);
        QCOMPARE(db::raise(c, db::counters::ChargeSlip, 1200), 1500);
        db::hold(c, db::counters::ChargeSlip);
        QCOMPARE(db::take(c, db::counters::ChargeSlip), 1501);
        tx.commit();
    }

    // Raised near the end of its column, a counter would refuse every later save; the ceiling
    // itself still leaves room to take from. A counter no nurse sets is never raised, and the
    // server function, asked directly, only locks it.
    void raiseIsBounded()
    {
        TestDatabase t;
        auto &c = t.conn();
        createCounterRow(c);
        db::Transaction tx(c);
        QVERIFY_THROWS_EXCEPTION(db::DbError, db::raise(c, db::counters::ChargeSlip, 2147483647));
        QVERIFY_THROWS_EXCEPTION(db::DbError, db::raise(c, db::counters::AssessmentNum, 600));
        QCOMPARE(db::raise(c, db::counters::ChargeSlip, 1200), 1200);
        QCOMPARE(db::raise(c, db::counters::ChargeSlip, db::kCounterRaiseCeiling), db::kCounterRaiseCeiling);
        QCOMPARE(db::take(c, db::counters::ChargeSlip), db::kCounterRaiseCeiling + 1);
        if (TestDatabase::onPostgres())
            QCOMPARE(c.Query(QStringLiteral("SELECT n FROM public.advance_counter('STATION.tbNURChargeSlip', 'AssessmentNum', 900000) AS n"))
                         .field(0)
                         .value()
                         .toLongLong(),
                     500);
        tx.commit();
        QCOMPARE(c.Query(QStringLiteral("SELECT AssessmentNum FROM STATION.tbNURChargeSlip"))["AssessmentNum"].toInt32(), 500);
    }

    void twoThreadsNeverShareANumber()
    {
        TestDatabase t;
        createCounterRow(t.conn());
        constexpr int perThread = 1000;
        QList<qint64> taken[2];
        QString errors[2];
        QElapsedTimer clock;
        clock.start();
        {
            std::vector<std::thread> threads;
            for (int i = 0; i < 2; ++i) {
                threads.emplace_back([&, i] {
                    try {
                        // Qt SQL: a connection lives in the thread that opened it.
                        auto c = t.openAnother(QStringLiteral("WS-%1").arg(i));
                        for (int k = 0; k < perThread; ++k)
                            taken[i] << takeAgainWhenBusy(*c, db::counters::ChargeSlip);
                    } catch (const db::DbError &e) {
                        errors[i] = e.description();
                    }
                });
            }
            for (auto &th : threads)
                th.join();
        }
        qInfo("2 x %d numbers in two threads: %lld ms", perThread, clock.elapsed());
        QVERIFY2(errors[0].isEmpty() && errors[1].isEmpty(), qPrintable(errors[0] + errors[1]));
        verifyAllDifferent(taken[0] + taken[1], 2 * perThread);
    }

    void twoProcessesNeverShareANumber()
    {
        TestDatabase t;
        createCounterRow(t.conn());
        // SQLite syncs every commit to disk (about 25 ms here): fewer numbers keep the run short.
        const int perProcess = TestDatabase::onPostgres() ? 1000 : 200;
        QElapsedTimer clock;
        clock.start();
        QProcess takers[2];
        for (int i = 0; i < 2; ++i)
            takers[i].start(QStringLiteral(COUNTER_TAKER),
                            {t.connectionString(), QString::number(perProcess), QStringLiteral("WS-%1").arg(i)});
        QList<qint64> taken;
        for (QProcess &p : takers) {
            QVERIFY(p.waitForFinished(120000));
            QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, p.readAllStandardError().constData());
            for (const QByteArray &line : p.readAllStandardOutput().split('\n'))
                if (!line.trimmed().isEmpty())
                    taken << line.trimmed().toLongLong();
        }
        qInfo("2 x %d numbers in two processes: %lld ms", perProcess, clock.elapsed());
        verifyAllDifferent(taken, 2 * perProcess);
    }
};

NURSERY_TEST(CounterTest)
#include "CounterTest.moc"
