#include "billing/charges/entry/frmCharge.h"
#include "billing/engine/ChargeSlipNumber.h"
#include "chart/frmFinal.h"
#include "platform/db/Connection.h"
#include "roads/charges/ChargeSteps.h"
#include "roads/RoadTest.h"
#include "shell/mdiOrMenu.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

namespace {

const QString kBaby = QStringLiteral("126001");

// The baby's charged lines: the bill's, and the stock card's of pharmacy items.
int slipLines(roads::Road &road)
{
    return road.conn()
        .Query(QStringLiteral("SELECT (SELECT COUNT(*) FROM BILLING.tbBillDailyBill WHERE IDNum = ?) "
                              "+ (SELECT COUNT(*) FROM INVENTORY.tbInvStockcard WHERE IdNum = ?) AS n"),
               {kBaby, kBaby})["n"]
        .toInt32();
}

} // namespace

// Another workstation stopped in the middle of a charge slip's save (its process frozen, its
// save open) holds the slip counter's row. The nurse's save of a slip waits for it no longer
// than the lock wait, then is refused in plain words with her lines kept; once the server ends
// the stuck station's session, her next press of Save goes through.
class StuckStationRoad : public roads::RoadTest {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (!testsupport::TestDatabase::onPostgres())
            QSKIP("SQLite: a save waits for the whole database's write lock, proved in the transaction tests");
        RoadTest::initTestCase();
    }
    void cleanupTestCase()
    {
        if (m_road)
            RoadTest::cleanupTestCase();
    }

    void aSaveBehindAStuckStationIsRefusedInWordsThenGoesThrough()
    {
        frmFinal *chart = m_road->openChart(kBaby);
        QVERIFY(chart);
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdNextPatient_5")));
        QVERIFY(frmCharge::isLoaded());
        frmCharge &f = frmCharge::instance();
        m_road->leaves(QStringLiteral("frmCharge"));
        roads::charges::typeParacetamol(*m_road, f, 1);
        if (QTest::currentTestFailed())
            return;
        const int before = slipLines(*m_road);

        std::unique_ptr<db::Connection> stuck = roads::Road::stationWithNurse(QStringLiteral("WS-STUCK"));
        const qint64 stuckPid = stuck->Query(QStringLiteral("SELECT pg_backend_pid() AS pid"))["pid"].value().toLongLong();
        stuck->BeginTrans();
        TakeChargeSlipNumber(*stuck, kBaby, false); // and then it stops
        m_road->conn().setBusyWait(1500);            // the program's five seconds, shorter

        const auto save = [&](bool refused) {
            m_road->boxes().yes(QStringLiteral("Please verify that the items entered are true and correct."));
            m_road->modals().expect("frmTransaction_UserValidation", roads::Road::signIn());
            if (refused)
                m_road->boxes().ok(QStringLiteral("Another workstation is saving the same records just now, longer than this save "
                                                  "can wait. Your entries are kept; please try again in a moment."));
            QVERIFY(roads::Road::click(f, QStringLiteral("Command1_0")));
        };
        save(true);
        m_road->boxes().verifyDone();
        QCOMPARE(slipLines(*m_road), before);
        QCOMPARE(roads::charges::cell(f, 1, "Description"), QStringLiteral("PARACETAMOL DROPS 100MG/ML"));

        stuck->setIdleSaveLimit(100); // as the program's minute runs out, sooner
        QTRY_VERIFY_WITH_TIMEOUT(m_road->conn().Query(QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE pid = ?"), {stuckPid}).IsEOF(),
                                 30000);
        save(false);
        QTRY_VERIFY_WITH_TIMEOUT(slipLines(*m_road) > before, 30000);
        QMdiSubWindow *viewer = m_road->main().mdiArea->activeSubWindow();
        QTRY_VERIFY_WITH_TIMEOUT((viewer = m_road->main().mdiArea->activeSubWindow()) && viewer->widget()
                                     && QByteArray(viewer->widget()->metaObject()->className()) == "frmReportViewer",
                                 30000);
        viewer->close();
        m_road->conn().setBusyWait(db::Connection::kRowLockWaitMs);
    }
};

NURSERY_TEST(StuckStationRoad)
#include "StuckStationRoad.moc"
