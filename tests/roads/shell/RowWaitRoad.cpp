#include "billing/engine/ChargeSlipNumber.h"
#include "platform/db/Connection.h"
#include "roads/RoadTest.h"
#include "roads/shell/ChargeOnChart.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QElapsedTimer>

namespace {

const QString kBaby = QStringLiteral("126001");

} // namespace

// A tool that is not the program (a report tool, psql) holds the slip counter's row: the
// nurse's save waits the row wait, five seconds, not SQLite's fifteen, then is refused in
// words with her lines kept.
class RowWaitRoad : public roads::RoadTest {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (!testsupport::TestDatabase::onPostgres())
            QSKIP("SQLite has no row wait: its write-lock wait is proved in the transaction tests");
        RoadTest::initTestCase();
    }
    void cleanupTestCase()
    {
        if (m_road)
            RoadTest::cleanupTestCase();
    }

    void aHeldRowRefusesTheSaveAfterTheRowWait()
    {
        frmCharge *charges = roads::shell::openChargesWithParacetamol(*m_road, kBaby);
        if (!charges)
            return;
        const int before = roads::shell::chargedLines(*m_road, kBaby);
        std::unique_ptr<db::Connection> tool = m_road->anotherStation();
        tool->BeginTrans();
        TakeChargeSlipNumber(*tool, kBaby, false); // and then it stops

        roads::shell::expectSaveQuestions(*m_road);
        m_road->boxes().ok(QStringLiteral("Another workstation is saving the same records just now, longer than this save "
                                          "can wait. Your entries are kept; please try again in a moment."));
        QElapsedTimer waited;
        waited.start();
        QVERIFY(roads::shell::pressSave(*charges));
        const qint64 ms = waited.elapsed();
        m_road->boxes().verifyDone();
        qInfo("refused after %lld ms", ms);
        QVERIFY2(ms >= db::Connection::kRowLockWaitMs - 500 && ms < db::Connection::kBusyWaitMs, qPrintable(QString::number(ms)));
        QCOMPARE(roads::shell::chargedLines(*m_road, kBaby), before);
        QCOMPARE(roads::charges::cell(*charges, 1, "Description"), QStringLiteral("PARACETAMOL DROPS 100MG/ML"));
        tool->RollbackTrans();
    }
};

NURSERY_TEST(RowWaitRoad)
#include "RowWaitRoad.moc"
