#include "foundation/BackgroundWork.h"
#include "foundation/ErrorNotice.h"
#include "platform/db/DbError.h"
#include "foundation/ServerClock.h"
#include "foundation/SharedConnection.h"
#include "platform/db/ConnectionInfo.h"
#include "support/MessageScript.h"
#include "support/SilentProxy.h"
#include "support/SharedDatabase.h"
#include "support/TestRegistry.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>

using testsupport::MessageScript;

class BackgroundWorkTest : public QObject {
    Q_OBJECT
private slots:
    // Work a timer started tells no one of a lost server, even through a helper that shows
    // its own notice; any other failure still reaches its caller, and a nurse's action after
    // it is told as before.
    void aLostServerIsToldToNoOneInTheBackground()
    {
        testsupport::SharedDatabase db;
        const db::DbError lost(db::DbError::Unreachable, QStringLiteral("The hospital database cannot be reached."));
        MessageScript script;
        QVERIFY(!RunInBackground([&] {
            ShowErrorNotice(lost); // a helper that catches and tells
            throw lost;
        }));
        QVERIFY(!InBackgroundWork());
        QVERIFY_THROWS_EXCEPTION(db::DbError, RunInBackground([] {
            throw db::DbError(db::DbError::Statement, QStringLiteral("no such table"));
        }));
        QVERIFY(RunInBackground([] {}));
        QVERIFY(script.boxes().isEmpty());

        script.ok(QStringLiteral("cannot be reached"));
        ShowErrorNotice(lost);
        script.verifyDone();
        QCoreApplication::processEvents();
    }

    // A tick that comes while a save is open (a wait inside it lets events through) never
    // runs its statements inside that save; without a connection it does not run at all.
    void noTickRunsInsideASave()
    {
        bool ran = false;
        {
            testsupport::SharedDatabase db;
            db::Transaction save(db.conn());
            QVERIFY(!RunInBackground([&] { ran = true; }));
            QVERIFY(!ran);
        }
        QVERIFY(!BackgroundMayRun());
        QVERIFY(!RunInBackground([&] { ran = true; }));
        QVERIFY(!ran);
    }

    // A server that stops answering without refusing (stopped, or its network silent) holds no
    // window: a tick's reading waits on its own thread while the nurse's typing shows at once;
    // once it has waited past its limit, her own statement is refused at once in one box
    // saying so, and when the server answers again the reading arrives and her next statement
    // goes through.
    void aSilentServerHoldsNoWindow()
    {
        if (!testsupport::TestDatabase::onPostgres())
            QSKIP("an SQLite hospital is files on this workstation: there is no server to fall silent");
        testsupport::TestDatabase t;
        testsupport::SilentProxy proxy(db::ConnectionInfo::parse(t.connectionString()).port);
        auto station = db::Connection::open(proxy.through(t.connectionString()));
        setSharedConnectionProvider([&]() -> db::Connection & { return *station; });
        const auto restore = qScopeGuard([] {
            setSharedConnectionProvider({});
            setServerSilentAfter(kServerSilentAfterMs);
        });
        QLineEdit box;
        box.show();
        std::optional<BackgroundReading> clock;
        const auto readClock = [&] {
            clock.reset();
            return ReadInBackground(&box, [] { return std::any(ReadServerDate()); }, [&](const BackgroundReading &r) { clock = r; });
        };
        QVERIFY(readClock());
        QTRY_VERIFY_WITH_TIMEOUT(clock, 30000);
        QVERIFY(std::any_cast<QDateTime>(clock->value).isValid());

        proxy.pause();
        QVERIFY(readClock());
        QTest::keyClicks(&box, QStringLiteral("SIBLING"));
        QCoreApplication::processEvents();
        QCOMPARE(box.text(), QStringLiteral("SIBLING"));
        QVERIFY(!clock);

        setServerSilentAfter(0);
        QTRY_VERIFY_WITH_TIMEOUT(ServerSilent(), 30000);
        QVERIFY(!BackgroundMayRun());
        MessageScript script;
        script.ok(QStringLiteral("The hospital database server does not answer. Your entries are kept"));
        for (int step = 0; step < 2; ++step) { // two steps of one action: one box
            try {
                station->Query(QStringLiteral("SELECT 1 AS n"));
                QFAIL("a statement went to the silent server");
            } catch (const db::DbError &e) {
                QCOMPARE(e.number(), int(db::DbError::Unreachable));
                ShowErrorNotice(e);
            }
        }
        script.verifyDone();
        QVERIFY(!clock);

        proxy.resume();
        QTRY_VERIFY_WITH_TIMEOUT(clock, 30000);
        QVERIFY(std::any_cast<QDateTime>(clock->value).isValid());
        QVERIFY(!ServerSilent());
        QCOMPARE(station->Query(QStringLiteral("SELECT 1 AS n"))["n"].toInt32(), 1);
        QVERIFY(!BackgroundReadsPending());
    }
};

NURSERY_TEST(BackgroundWorkTest)
#include "BackgroundWorkTest.moc"
