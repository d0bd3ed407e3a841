#include "chart/frmFinal.h"
#include "foundation/BackgroundWork.h"
#include "foundation/SharedConnection.h"
#include "platform/db/ConnectionInfo.h"
#include "support/SilentProxy.h"
#include "platform/db/Connection.h"
#include "roads/RoadTest.h"
#include "roads/shell/ChargeOnChart.h"
#include "roads/shell/WaitWatch.h"
#include "shell/mdiOrMenu.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QScopeGuard>
#include <QLineEdit>
#include <QTimer>
#include <QTextEdit>
#include <optional>

using testsupport::TestDatabase;

namespace {

const QString kBaby = QStringLiteral("126001");

qint64 backendPid(db::Connection &c)
{
    return c.Query(QStringLiteral("SELECT pg_backend_pid() AS pid"))["pid"].value().toLongLong();
}

} // namespace

// A chart left open while the database server goes away and comes back. The server stays up
// for the other tests beside this one: only this hospital's database stops taking sessions,
// and the program's own session is ended, as a restart ends it.
class ServerAwayRoad : public roads::RoadTest {
    Q_OBJECT

    std::unique_ptr<db::Connection> m_admin; // on the server's own database, never the hospital's

    // The program's timers that run now (the main window's polls and blinks, the chart's),
    // with the polls that the demo hospital's client does not start.
    QList<QTimer *> programTimers() const
    {
        mdiOrMenu &main = m_road->main();
        QList<QTimer *> timers{main.tmrComm, main.tmrNotice};
        for (QTimer *t : main.findChildren<QTimer *>())
            if (t->objectName().startsWith(QLatin1String("tmr")) && t->isActive() && !timers.contains(t))
                timers << t;
        return timers;
    }

    // Each timer's tick, `rounds` times over, as minutes of them would come.
    static void tick(const QList<QTimer *> &timers, int rounds)
    {
        for (int round = 0; round < rounds; ++round) {
            for (QTimer *t : timers)
                QMetaObject::invokeMethod(t, "timeout");
            QCoreApplication::processEvents();
        }
        QTRY_VERIFY_WITH_TIMEOUT(!BackgroundReadsPending(), 30000); // the readings shown
    }

    void allowSessions(bool allow)
    {
        m_admin->Execute(QStringLiteral("ALTER DATABASE %1 WITH ALLOW_CONNECTIONS %2")
                             .arg(m_road->conn().info().database, allow ? QStringLiteral("true") : QStringLiteral("false")));
    }

    void endProgramSession()
    {
        const qint64 pid = backendPid(m_road->conn());
        m_admin->Query(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});
        QTRY_VERIFY_WITH_TIMEOUT(m_admin->Query(QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE pid = ?"), {pid}).IsEOF(), 30000);
    }

    // F5 on the chart: its header read again.
    static void refresh(frmFinal &chart)
    {
        QTest::keyClick(chart.txtPatient, Qt::Key_F5);
        QTRY_VERIFY_WITH_TIMEOUT(!chart.Timer1->isActive(), 30000);
    }

private slots:
    void initTestCase()
    {
        if (!TestDatabase::onPostgres())
            QSKIP("an SQLite hospital is files on this workstation: there is no server to go away");
        RoadTest::initTestCase();
        m_admin = db::Connection::open(TestDatabase::pgAdminAddress(QStringLiteral("postgres")));
    }
    void cleanupTestCase()
    {
        if (m_admin)
            allowSessions(true);
        m_admin.reset();
        if (m_road)
            RoadTest::cleanupTestCase();
    }

    // Minutes of ticks with the server away raise no box; the nurse's own action is told once;
    // with the server back her next action goes through, and the ticks take up again.
    void aChartStaysQuietWhileTheServerIsAway()
    {
        frmFinal *chart = m_road->openChart(kBaby);
        QVERIFY(chart);
        db::Connection &c = m_road->conn();
        const QList<QTimer *> timers = programTimers();
        QStringList names;
        for (QTimer *t : timers)
            names << t->objectName();
        for (const char *poll : {"tmrServerTime", "tmrChkDischarge", "tmrChkClaimSlip", "tmrDCRInstructions", "tmrComm", "tmrNotice",
                                 "tmrPrecautions"})
            QVERIFY2(names.contains(QLatin1String(poll)), qPrintable(names.join(u' ')));
        const int shown = int(m_road->boxes().boxes().size());
        tick(timers, 1); // the server up: the polls answer without a box

        auto hospital = db::Connection::open(TestDatabase::pgAdminAddress(c.info().database));
        const qint64 before = backendPid(c);
        allowSessions(false);
        endProgramSession();
        c.setBackgroundRetryWait(0); // every tick asks the server again
        // two minutes of the 5-second poll, the others as often
        tick(timers, 24);
        QCOMPARE(m_road->boxes().boxes().size(), shown);

        m_road->boxes().ok(QStringLiteral("cannot be reached"));
        refresh(*chart);
        QCOMPARE(m_road->boxes().boxes().size(), shown + 1);
        tick(timers, 3);

        hospital->Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatientHistory SET ChiefComplaint = ? WHERE IDNum = ?"),
                          {QStringLiteral("POOR SUCK, READ AFTER THE OUTAGE"), kBaby});
        allowSessions(true);
        refresh(*chart);
        QCOMPARE(chart->txtChiefComplaints->toPlainText(), QStringLiteral("POOR SUCK, READ AFTER THE OUTAGE"));
        QVERIFY(backendPid(c) != before);

        c.setFixedServerTime(QDateTime(QDate(2026, 3, 4), QTime(14, 5)));
        tick(timers, 1);
        QCOMPARE(m_road->main().StbEr[5]->text(), QStringLiteral("02:05 PM"));
        QCOMPARE(m_road->main().StbEr[6]->text(), QStringLiteral("03/04/2026"));
        c.setFixedServerTime({});
        QCOMPARE(m_road->boxes().boxes().size(), shown + 1);
    }

    // A restart over before anyone used the program: the first action takes a new session
    // rather than report the old one's end.
    void theFirstActionAfterARestartGoesThrough()
    {
        QVERIFY(frmFinal::isLoaded());
        frmFinal &chart = frmFinal::instance();
        const qint64 before = backendPid(m_road->conn());
        endProgramSession();
        refresh(chart);
        QCOMPARE(chart.txtId->text(), kBaby);
        QVERIFY(!chart.txtPatient->text().trimmed().isEmpty());
        QVERIFY(backendPid(m_road->conn()) != before);
    }

    // The server stops answering without refusing (stopped, or its network silent) while the
    // chart is open: the ticks hold nothing, so what the nurse types shows while it is silent;
    // her own action is told once that the server does not answer, and with the server back
    // her next action goes through.
    void aSilentServerHoldsNoWindow()
    {
        QVERIFY(frmFinal::isLoaded());
        frmFinal &chart = frmFinal::instance();
        db::Connection &program = m_road->conn();
        // the station's network: through a proxy that can fall silent
        testsupport::SilentProxy network(program.info().port);
        auto station = db::Connection::open(network.through(program.ConnectionString()), program.hostName());
        setSharedConnectionProvider([&]() -> db::Connection & { return *station; });
        const auto restore = qScopeGuard([&] {
            network.resume();
            QTest::qWaitFor([] { return !BackgroundReadsPending(); }, 30000);
            setSharedConnectionProvider([&program]() -> db::Connection & { return program; });
            setServerSilentAfter(kServerSilentAfterMs);
        });
        const QList<QTimer *> timers = programTimers();
        const int shown = int(m_road->boxes().boxes().size());
        tick(timers, 1);
        const QString name = chart.txtPatient->text();

        network.pause();
        for (QTimer *t : timers)
            QMetaObject::invokeMethod(t, "timeout");
        QVERIFY(BackgroundReadsPending());
        // typed through the event loop: it shows only while the loop turns
        QTimer::singleShot(0, chart.txtPatient, [&] {
            chart.txtPatient->setFocus();
            QTest::keyClick(chart.txtPatient, Qt::Key_End);
            QTest::keyClicks(chart.txtPatient, QStringLiteral("x"));
        });
        QTRY_COMPARE_WITH_TIMEOUT(chart.txtPatient->text(), name + QStringLiteral("X"), 30000);
        QVERIFY(BackgroundReadsPending()); // the server has not answered

        setServerSilentAfter(0);
        QTRY_VERIFY_WITH_TIMEOUT(ServerSilent(), 30000);
        m_road->boxes().ok(QStringLiteral("The hospital database server does not answer. Your entries are kept"));
        refresh(chart);
        QCOMPARE(m_road->boxes().boxes().size(), shown + 1);

        network.resume();
        QTRY_VERIFY_WITH_TIMEOUT(!BackgroundReadsPending(), 30000);
        refresh(chart);
        QCOMPARE(chart.txtPatient->text(), name);
        QCOMPARE(m_road->boxes().boxes().size(), shown + 1);
    }
    // The server ended the session and then fell silent: the nurse's next action tries a new
    // session, the window repainting and saying it waits meanwhile, and she is told in words
    // once the connect limit passes; with the server back her next action goes through.
    void aNewSessionIntoSilenceHoldsNoWindow()
    {
        frmFinal *chart = m_road->openChart(kBaby);
        QVERIFY(chart);
        db::Connection &program = m_road->conn();
        testsupport::SilentProxy network(program.info().port);
        db::ConnectionInfo through = db::ConnectionInfo::parse(network.through(program.ConnectionString()));
        through.options << QStringLiteral("connect_timeout=2");
        auto station = db::Connection::open(through.toString(), program.hostName());
        station->setUsualWaits(); // a statement sent into the silence ends in words, never hangs
        setSharedConnectionProvider([&]() -> db::Connection & { return *station; });
        const auto restore = qScopeGuard([&] {
            network.resume();
            QTest::qWaitFor([] { return !BackgroundReadsPending(); }, 30000);
            setSharedConnectionProvider([&program]() -> db::Connection & { return program; });
        });
        refresh(*chart);
        const QString name = chart->txtPatient->text();
        const qint64 before = backendPid(*station);
        // the server's last words reach the station before the network falls silent
        const int ended = network.ended();
        m_admin->Query(QStringLiteral("SELECT pg_terminate_backend(?)"), {before});
        QTRY_VERIFY_WITH_TIMEOUT(network.ended() > ended, 30000);
        network.pause();

        const int shown = int(m_road->boxes().boxes().size());
        m_road->boxes().ok(QStringLiteral("The hospital database cannot be reached."));
        std::optional<roads::shell::WaitWatch> wait(std::in_place, chart->window(), chart->txtPatient, QStringLiteral("X"));
        refresh(*chart);
        m_road->boxes().verifyDone();
        QCOMPARE(m_road->boxes().boxes().size(), shown + 1);
        QVERIFY2(wait->pauses > 1, "the new session's log-in never let the window run while the server was silent");
        QVERIFY2(wait->paintedWhileWaiting(), "no paint reached the window while the server was silent");
        QVERIFY(wait->noticeShown);
        wait.reset();

        network.resume();
        refresh(*chart);
        QCOMPARE(chart->txtPatient->text(), name);
        QVERIFY(backendPid(*station) != before);
        QCOMPARE(m_road->boxes().boxes().size(), shown + 1);
    }

    // The server falls silent just as the nurse saves: the save is stopped at the statement
    // limit and she is told in words, her lines kept, rather than the window standing still
    // until the network's own limits give up. Meanwhile the window repaints, says it waits,
    // and holds what she types for when the wait is over.
    void aSaveIntoSilenceIsToldInWords()
    {
        frmCharge *charges = roads::shell::openChargesWithParacetamol(*m_road, kBaby);
        if (!charges)
            return;
        const int before = roads::shell::chargedLines(*m_road, kBaby);
        db::Connection &program = m_road->conn();
        // the station's network: through a proxy that can fall silent
        testsupport::SilentProxy network(program.info().port);
        auto station = db::Connection::open(network.through(program.ConnectionString()), program.hostName());
        station->setUsualWaits();
        station->setStatementLimit(2000);
        setSharedConnectionProvider([&]() -> db::Connection & { return *station; });
        const auto restore = qScopeGuard([&] {
            network.resume();
            QTest::qWaitFor([] { return !BackgroundReadsPending(); }, 30000);
            setSharedConnectionProvider([&program]() -> db::Connection & { return program; });
        });

        m_road->boxes().yes(QStringLiteral("Please verify that the items entered are true and correct."));
        m_road->modals().expect("frmTransaction_UserValidation", [&network](QDialog &d) {
            roads::Road::signIn()(d);
            network.pause(); // silent from the save's first statement on
        });
        m_road->boxes().ok(QStringLiteral("The hospital database server does not answer. Your entries are kept"));
        QLineEdit *box = charges->txtEntry;
        const QString typedBefore = box->text();
        std::optional<roads::shell::WaitWatch> wait(std::in_place, charges->window(), box, QStringLiteral("ABC"));
        QElapsedTimer waited;
        waited.start();
        QVERIFY(roads::shell::pressSave(*charges));
        const qint64 ms = waited.elapsed();
        m_road->boxes().verifyDone();
        m_road->modals().verifyDone();
        qInfo("told after %lld ms", ms);
        // the limit and the cut after it, with room to spare; far below the network's minute
        QVERIFY2(ms < 30000, qPrintable(QString::number(ms)));
        QVERIFY2(wait->pauses > 1, "the save never let the window run while the server was silent");
        QVERIFY2(wait->paintedWhileWaiting(), "no paint reached the window while the server was silent");
        QVERIFY(wait->noticeShown);
        QCOMPARE(wait->boxWhileWaiting, typedBefore);
        wait.reset();
        QCoreApplication::processEvents();
        QCOMPARE(box->text(), typedBefore + QStringLiteral("ABC"));

        network.resume();
        QCOMPARE(roads::charges::cell(*charges, 1, "Description"), QStringLiteral("PARACETAMOL DROPS 100MG/ML"));
        QCOMPARE(roads::shell::chargedLines(*m_road, kBaby), before);
    }
};

NURSERY_TEST(ServerAwayRoad)
#include "ServerAwayRoad.moc"
