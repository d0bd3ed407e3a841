#include "billing/charges/entry/frmCharge.h"
#include "billing/charges/posting/ChargeSlipNumber.h"
#include "chart/frmFinal.h"
#include "components/CurrentUser.h"
#include "foundation/state/Components.h"
#include "foundation/users/UserRightsData.h"
#include "platform/db/Connection.h"
#include "roads/charges/ChargeSteps.h"
#include "roads/RoadTest.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

namespace {

const QString kBaby = QStringLiteral("126001");
const QString kRefused = QStringLiteral("Another workstation is saving the same records just now, longer than this save "
                                        "can wait. Your entries are kept; please try again in a moment.");

int billLines(roads::Road &road)
{
    return road.conn().Query(QStringLiteral("SELECT COUNT(*) AS n FROM BILLING.tbBillDailyBill WHERE IDNum = ?"), {kBaby})["n"].toInt32();
}

} // namespace

// What the program's PostgreSQL session tells the server, as another session of the
// workstations' role sees it: no value of a sign-in, a rights save or a charge save in any
// statement text. And a save behind a row held by a session that is not the program is
// refused after the row wait of five seconds, not the SQLite busy wait.
class StatementTextRoad : public roads::RoadTest {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (!testsupport::TestDatabase::onPostgres())
            QSKIP("SQLite has no other sessions to read statement texts, nor row waits");
        RoadTest::initTestCase();
    }
    void cleanupTestCase()
    {
        if (m_road)
            RoadTest::cleanupTestCase();
    }

    void noValueIsEverStatementText()
    {
        db::Connection &program = m_road->conn();
        std::unique_ptr<db::Connection> watcher = m_road->anotherStation();
        const QVariant pid = program.Query(QStringLiteral("SELECT pg_backend_pid() AS pid"))["pid"].value();
        // before each statement the one before it is the session's last text: every text is read
        QStringList texts, values;
        const auto read = [&] {
            texts << watcher->Query(QStringLiteral("SELECT query FROM pg_stat_activity WHERE pid = ?"), {pid})["query"].text();
        };
        program.setStatementObserver([&](const QString &sql, const QVariantList &params) {
            read();
            for (const QVariant &p : params) // a value the caller wrote into its own text is no parameter
                if (const QString v = p.toString(); v.size() >= 4 && !sql.contains(v))
                    values << v;
        });
        const auto unobserve = qScopeGuard([&] { program.setStatementObserver({}); });

        const QString line = ReadRightsLine(QStringLiteral("N002"));
        SaveUserRights(QStringLiteral("N002"), line + QStringLiteral("|5"), gCurrentUser->EmployeeCode, gCurrentUser->Credential());
        QVERIFY(ReadRightsLine(QStringLiteral("N002")).endsWith(QLatin1String("|5")));

        frmCharge *charges = openChargesWithParacetamol();
        if (!charges)
            return;
        frmCharge &f = *charges;
        const int before = billLines(*m_road);
        m_road->boxes().yes(QStringLiteral("Please verify that the items entered are true and correct."));
        m_road->modals().expect("frmTransaction_UserValidation", roads::Road::signIn());
        QVERIFY(roads::Road::click(f, QStringLiteral("Command1_0")));
        QTRY_VERIFY_WITH_TIMEOUT(billLines(*m_road) > before, 30000);
        closeSlipViewer();
        read();

        const QString credential = gCurrentUser->Credential();
        QVERIFY(values.contains(credential)); // the sign-in's proof was among them
        QVERIFY(values.contains(kBaby));
        for (const QString &t : std::as_const(texts))
            for (const QString &v : std::as_const(values))
                QVERIFY2(!t.contains(v), qPrintable(QStringLiteral("\"%1\" in: %2").arg(v, t)));
        QVERIFY(texts.size() > 20);
    }

    // A tool that is not the program holds the slip counter's row: the nurse's save waits the
    // row wait (five seconds), not SQLite's fifteen, then is refused in words, her lines kept.
    void aHeldRowRefusesTheSaveAfterTheRowWait()
    {
        frmCharge *charges = openChargesWithParacetamol();
        if (!charges)
            return;
        frmCharge &f = *charges;
        const int before = billLines(*m_road);
        std::unique_ptr<db::Connection> tool = m_road->anotherStation();
        tool->BeginTrans();
        TakeChargeSlipNumber(*tool, kBaby, false); // and then it stops

        m_road->boxes().yes(QStringLiteral("Please verify that the items entered are true and correct."));
        m_road->modals().expect("frmTransaction_UserValidation", roads::Road::signIn());
        m_road->boxes().ok(kRefused);
        QElapsedTimer waited;
        waited.start();
        QVERIFY(roads::Road::click(f, QStringLiteral("Command1_0")));
        const qint64 ms = waited.elapsed();
        m_road->boxes().verifyDone();
        qInfo("refused after %lld ms", ms);
        QVERIFY2(ms >= db::Connection::kRowLockWaitMs - 500 && ms < db::Connection::kBusyWaitMs, qPrintable(QString::number(ms)));
        QCOMPARE(billLines(*m_road), before);
        QCOMPARE(roads::charges::cell(f, 1, "Description"), QStringLiteral("PARACETAMOL DROPS 100MG/ML"));
        tool->RollbackTrans();
    }

private:
    // The baby's charge window from her chart, paracetamol typed on its first line; null
    // (the test failed) when a step did not go.
    frmCharge *openChargesWithParacetamol()
    {
        frmFinal *chart = m_road->openChart(kBaby);
        if (!chart || !roads::Road::click(*chart, QStringLiteral("cmdNextPatient_5")) || !frmCharge::isLoaded()) {
            QTest::qFail("the charge window did not open from the chart", __FILE__, __LINE__);
            return nullptr;
        }
        frmCharge &f = frmCharge::instance();
        m_road->leaves(QStringLiteral("frmCharge"));
        roads::charges::typeParacetamol(*m_road, f, 1);
        return QTest::currentTestFailed() ? nullptr : &f;
    }

    void closeSlipViewer()
    {
        QMdiSubWindow *viewer = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((viewer = m_road->main().mdiArea->activeSubWindow()) && viewer->widget()
                                     && QByteArray(viewer->widget()->metaObject()->className()) == "frmReportViewer",
                                 30000);
        viewer->close();
    }
};

NURSERY_TEST(StatementTextRoad)
#include "StatementTextRoad.moc"
