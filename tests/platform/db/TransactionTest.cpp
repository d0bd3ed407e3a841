#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/wait/StatementWait.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTest>
#include <atomic>
#include <thread>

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

const QString kBusyWords = QStringLiteral("Another workstation is saving the same records just now, longer than this save can "
                                          "wait. Your entries are kept; please try again in a moment.");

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

    // Refused statements inside a transaction must not pile up prepared statements: a long
    // shift of refusals would otherwise fill the server session.
    void refusedStatementsInsideATransactionLeaveNoPreparedStatement()
    {
        TestDatabase t;
        auto &c = t.conn();
        if (!TestDatabase::onPostgres())
            QSKIP("SQLite keeps no prepared statements on a server");
        auto prepared = [&] { return c.Query(QStringLiteral("SELECT COUNT(*) AS n FROM pg_prepared_statements"))["n"].toInt32(); };
        auto refuse = [&] {
            QVERIFY_THROWS_EXCEPTION(db::DbError, c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseUserLogs (TransType, TransDate, UserID) "
                                                                           "VALUES (?, GETDATE(), NULL)"),
                                                            {QStringLiteral("A")}));
        };
        db::Transaction tr(c);
        refuse();
        addLog(c, QStringLiteral("after the first refusal"));
        const int afterOne = prepared();
        for (int i = 0; i < 300; ++i)
            refuse();
        addLog(c, QStringLiteral("after the refusals"));
        tr.commit();
        QCOMPARE(prepared(), afterOne);
        QCOMPARE(logCount(c), 2);
    }

    // Two saves that lock the same two rows in opposite orders: the server undoes one of them,
    // and the guard runs that one again from the start, so both are saved, each once.
    void aSaveUndoneForADeadlockRunsAgainWhole()
    {
        if (!TestDatabase::onPostgres())
            QSKIP("SQLite takes the write lock as a save begins");
        TestDatabase t;
        for (const char *field : {"first", "second"})
            t.conn().Execute(QStringLiteral("INSERT INTO STATION.tbNurseSetup (Field, value, status) VALUES (?, '0', '1')"),
                             {QLatin1String(field)});
        std::atomic<int> locked{0}, tries{0};
        auto save = [&](const QString &host, const QString &firstRow, const QString &secondRow, std::atomic<int> &refused) {
            auto c = t.openAnother(host);
            try {
                db::Transaction::run(*c, [&](db::Transaction &tr) {
                    const bool firstTry = ++tries <= 2;
                    addLog(*c, host); // a row of each try: only the kept try's may remain
                    c->Execute(QStringLiteral("UPDATE STATION.tbNurseSetup SET value = value || 'x' WHERE Field = ?"), {firstRow});
                    if (firstTry) { // both hold their first row before either asks for its second
                        ++locked;
                        while (locked < 2)
                            std::this_thread::yield();
                    }
                    c->Execute(QStringLiteral("UPDATE STATION.tbNurseSetup SET value = value || 'y' WHERE Field = ?"), {secondRow});
                    tr.commit();
                });
            } catch (const db::DbError &) {
                ++refused;
            }
        };
        std::atomic<int> refused{0};
        std::thread one(save, QStringLiteral("WS-ONE"), QStringLiteral("first"), QStringLiteral("second"), std::ref(refused));
        std::thread two(save, QStringLiteral("WS-TWO"), QStringLiteral("second"), QStringLiteral("first"), std::ref(refused));
        one.join();
        two.join();
        QCOMPARE(refused.load(), 0);
        QCOMPARE(tries.load(), 3); // the deadlock's victim ran once more
        QCOMPARE(logCount(t.conn()), 2);
        db::Recordset rows = t.conn().Query(QStringLiteral("SELECT value FROM STATION.tbNurseSetup ORDER BY Field"));
        for (int i = 0; i < 2; ++i, rows.MoveNext())
            QCOMPARE(rows["value"].text().size(), 3); // '0', one save's 'x' and the other's 'y', once each
    }

    // A save undone every time gives up after a few tries and says so in plain words.
    void aSaveThatKeepsLosingGivesUpInPlainWords()
    {
        TestDatabase t;
        auto &c = t.conn();
        int tries = 0;
        try {
            db::Transaction::run(c, [&](db::Transaction &tr) {
                ++tries;
                addLog(c, QStringLiteral("try"));
                throw db::DbError(db::DbError::Conflict, QStringLiteral("deadlock detected"));
                tr.commit();
            });
            QFAIL("a save that never passed was reported as saved");
        } catch (const db::DbError &e) {
            QCOMPARE(e.number(), int(db::DbError::Conflict));
            QVERIFY2(e.description().contains(QLatin1String("nothing was saved")), qPrintable(e.description()));
        }
        QCOMPARE(tries, 5);
        QCOMPARE(logCount(c), 0);
        QVERIFY(!c.InTransaction());
    }

    // A row refused for a key another workstation took meanwhile (the server's own refusal):
    // the save runs once more and finds that row; a key taken for good is refused in plain
    // words, never the server's text, and nothing of either try is kept.
    void aKeyTakenMeanwhileRunsTheSaveOnceMore_data()
    {
        QTest::addColumn<bool>("insertsAgain");
        QTest::newRow("found on the second try") << false;
        QTest::newRow("taken for good") << true;
    }
    void aKeyTakenMeanwhileRunsTheSaveOnceMore()
    {
        QFETCH(bool, insertsAgain);
        TestDatabase t;
        auto &c = t.conn();
        t.openAnother()->Execute(QStringLiteral("INSERT INTO STATION.tbNurseDischargeNotice (IDNum, RecordStatus) VALUES ('126001', 'S')"));
        int tries = 0;
        QString refusal;
        try {
            db::Transaction::run(c, [&](db::Transaction &tr) {
                ++tries;
                addLog(c, QStringLiteral("try"));
                if (tries == 1 || insertsAgain)
                    c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseDischargeNotice (IDNum, RecordStatus) VALUES ('126001', 'F')"));
                else
                    c.Execute(QStringLiteral("UPDATE STATION.tbNurseDischargeNotice SET RecordStatus = 'F' WHERE IDNum = '126001'"));
                tr.commit();
            });
        } catch (const db::DbError &e) {
            QCOMPARE(e.number(), int(db::DbError::Duplicate));
            refusal = e.description();
        }
        QCOMPARE(tries, 2);
        QCOMPARE(refusal.isEmpty(), !insertsAgain);
        if (insertsAgain) {
            QVERIFY2(refusal.startsWith(QLatin1String("Another workstation saved the same record")), qPrintable(refusal));
            for (const char *raw : {"23505", "duplicate key", "UNIQUE constraint"})
                QVERIFY2(!refusal.contains(QLatin1String(raw), Qt::CaseInsensitive), qPrintable(refusal));
        }
        QCOMPARE(logCount(c), insertsAgain ? 0 : 1);
        QCOMPARE(c.Query(QStringLiteral("SELECT RecordStatus FROM STATION.tbNurseDischargeNotice"))[0].text(),
                 insertsAgain ? QStringLiteral("S") : QStringLiteral("F"));
    }

    // SQLite: a save behind another workstation's save waits for it, the busy pointer shown
    // once the wait passes a second and taken away when it ends; when the other save ends
    // meanwhile the save passes, else it is told in words, keeps nothing, and passes when
    // pressed again.
    void aSaveBehindAnotherWorkstationsWriteWaitsShowingIt_data()
    {
        QTest::addColumn<bool>("otherEnds");
        QTest::newRow("the other save ends") << true;
        QTest::newRow("the other save outlasts the wait") << false;
    }
    void aSaveBehindAnotherWorkstationsWriteWaitsShowingIt()
    {
        QFETCH(bool, otherEnds);
        if (TestDatabase::onPostgres())
            QSKIP("PostgreSQL saves wait on rows, not on the whole database");
        TestDatabase t;
        auto &c = t.conn();
        c.setBusyWait(otherEnds ? db::Connection::kBusyWaitMs : 2000);
        auto other = t.openAnother();
        other->BeginTrans();
        addLog(*other, QStringLiteral("the other save"));
        QList<bool> shown;
        db::setLockWaitIndicator([&](bool waiting) {
            shown << waiting;
            if (waiting && otherEnds)
                other->CommitTrans();
        });
        const auto unset = qScopeGuard([] { db::setLockWaitIndicator({}); });
        try {
            db::Transaction::run(c, [&](db::Transaction &tr) {
                addLog(c, QStringLiteral("behind it"));
                tr.commit();
            });
            QVERIFY(otherEnds);
        } catch (const db::DbError &e) {
            QVERIFY2(!otherEnds, qPrintable(e.description()));
            QCOMPARE(e.number(), int(db::DbError::Busy));
            QCOMPARE(e.description(), kBusyWords);
            QVERIFY(!c.InTransaction());
            QCOMPARE(logCount(c), 0);
            other->CommitTrans();
            db::Transaction again(c);
            addLog(c, QStringLiteral("pressed again"));
            again.commit();
        }
        QCOMPARE(shown, (QList<bool>{true, false}));
        QCOMPARE(logCount(c), 2);
    }

    // A station stopped in the middle of a save keeps its rows locked: another station's save
    // of them waits the lock wait limit, shown after a second, then refuses in plain words with
    // nothing kept; once the server ends the stuck session (idle in its save past its limit),
    // the same save goes through, and the stuck station's commit keeps nothing, saying why.
    void aStuckStationsRowsRefuseASaveUntilTheServerEndsIt()
    {
        if (!TestDatabase::onPostgres())
            QSKIP("SQLite waits for the whole database's write lock (above)");
        TestDatabase t;
        auto &c = t.conn();
        c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseSetup (Field, value, status) VALUES ('slip', '0', '1')"));
        c.setBusyWait(2500);
        auto stuck = t.openAnother();
        stuck->BeginTrans();
        stuck->Execute(QStringLiteral("UPDATE STATION.tbNurseSetup SET value = 'stuck' WHERE Field = 'slip'"));
        QList<bool> shown;
        db::setLockWaitIndicator([&](bool waiting) { shown << waiting; });
        const auto unset = qScopeGuard([] { db::setLockWaitIndicator({}); });
        const auto save = [&] {
            db::Transaction::run(c, [&](db::Transaction &tr) {
                addLog(c, QStringLiteral("the charge"));
                c.Execute(QStringLiteral("UPDATE STATION.tbNurseSetup SET value = 'saved' WHERE Field = 'slip'"));
                tr.commit();
            });
        };
        QElapsedTimer waited;
        waited.start();
        try {
            save();
            QFAIL("the save went through a row another station holds");
        } catch (const db::DbError &e) {
            QCOMPARE(e.number(), int(db::DbError::Busy));
            QCOMPARE(e.description(), kBusyWords);
        }
        qInfo("refused after %lld ms", waited.elapsed());
        QCOMPARE(shown, (QList<bool>{true, false}));
        QVERIFY(!c.InTransaction());
        QCOMPARE(logCount(c), 0);
        // the session's wait is back to one try's
        QCOMPARE(c.Query(QStringLiteral("SELECT current_setting('lock_timeout') AS t"))["t"].text(),
                 QStringLiteral("%1ms").arg(db::kWaitSliceMs));

        stuck->setIdleSaveLimit(100); // as the program's minute runs out, sooner
        waited.restart();
        bool saved = false; // the macro asks once more when it is done: one save
        QTRY_VERIFY_WITH_TIMEOUT(saved || (saved = [&] {
                                     try {
                                         save();
                                         return true;
                                     } catch (const db::DbError &e) {
                                         return e.number() == db::DbError::Busy ? false : throw;
                                     }
                                 }()),
                                 60000);
        qInfo("went through %lld ms after the stuck session's limit", waited.elapsed());
        QCOMPARE(c.Query(QStringLiteral("SELECT value FROM STATION.tbNurseSetup WHERE Field = 'slip'"))["value"].text(),
                 QStringLiteral("saved"));
        QCOMPARE(logCount(c), 1);
        try {
            stuck->CommitTrans();
            QFAIL("the stuck station's save was kept");
        } catch (const db::DbError &e) {
            QCOMPARE(e.number(), int(db::DbError::Unreachable));
            // told what happened, not that the network is away
            QCOMPARE(e.description(), QStringLiteral("This save stood still for more than a minute and was undone; nothing was "
                                                     "kept. Save again."));
        }
    }

    // A statement of the window's thread that the server is slow to answer is cancelled at the
    // statement limit and told in words; the session goes on, and the save it was in keeps nothing.
    void aStatementPastItsLimitIsCancelledInWords()
    {
        if (!TestDatabase::onPostgres())
            QSKIP("SQLite has no server to wait for");
        TestDatabase t;
        auto &c = t.conn();
        c.setStatementLimit(300);
        const auto pid = [&c] { return c.Query(QStringLiteral("SELECT pg_backend_pid() AS pid"))["pid"].value().toLongLong(); };
        const qint64 before = pid();
        try {
            db::Transaction::run(c, [&](db::Transaction &tr) {
                addLog(c, QStringLiteral("the charge"));
                c.Query(QStringLiteral("SELECT pg_sleep(20)"));
                tr.commit();
            });
            QFAIL("a statement ran past its limit");
        } catch (const db::DbError &e) {
            // the server answered the cancel: it is there, so she is not told it does not answer
            QCOMPARE(e.number(), int(db::DbError::Timeout));
            QVERIFY2(e.description().startsWith(QLatin1String("The hospital database server took more than 1 second over this")),
                     qPrintable(e.description()));
        }
        QVERIFY(!c.InTransaction());
        QCOMPARE(logCount(c), 0);
        QCOMPARE(pid(), before); // cancelled, not cut
    }
};

NURSERY_TEST(TransactionTest)
#include "TransactionTest.moc"
