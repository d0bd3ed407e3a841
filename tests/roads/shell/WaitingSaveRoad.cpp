#include "billing/engine/ChargeSlipNumber.h"
#include "platform/db/Connection.h"
#include "roads/RoadTest.h"
#include "roads/shell/ChargeOnChart.h"
#include "roads/shell/WaitWatch.h"
#include "support/TestRegistry.h"

#include <QScopeGuard>

namespace {

const QString kBaby = QStringLiteral("126001");

} // namespace

// Another workstation holds what the nurse's save must write (PostgreSQL: the slip counter's
// row; SQLite: the write lock) past the whole wait. Meanwhile the window repaints, says it
// waits, and the keys the nurse types are held, not lost, nor acting on the waiting window;
// then the save is refused in words, her lines kept.
class WaitingSaveRoad : public roads::RoadTest {
    Q_OBJECT
private slots:
    void theWindowRepaintsAndKeepsTheKeysWhileTheSaveWaits()
    {
        frmCharge *charges = roads::shell::openChargesWithParacetamol(*m_road, kBaby);
        if (!charges)
            return;
        // on SQLite as long as PostgreSQL's row wait, not the whole write-lock wait
        m_road->conn().setBusyWait(db::Connection::kRowLockWaitMs);
        const auto usual = qScopeGuard([this] { m_road->conn().setUsualWaits(); });
        const int before = roads::shell::chargedLines(*m_road, kBaby);
        std::unique_ptr<db::Connection> tool = m_road->anotherStation();
        tool->BeginTrans();
        TakeChargeSlipNumber(*tool, kBaby, false); // and then it stops

        QLineEdit *box = charges->txtEntry;
        const QString typedBefore = box->text();
        roads::shell::WaitWatch wait(charges->window(), box, QStringLiteral("ABC"));

        roads::shell::expectSaveQuestions(*m_road);
        m_road->boxes().ok(QStringLiteral("Another workstation is saving the same records just now, longer than this save "
                                          "can wait. Your entries are kept; please try again in a moment."));
        QVERIFY(roads::shell::pressSave(*charges));
        m_road->boxes().verifyDone();
        QVERIFY2(wait.pauses > 1, "the save never let the window run while it waited");
        QVERIFY2(wait.paintedWhileWaiting(), "no paint reached the window while the save waited");
        QVERIFY(wait.noticeShown);
        QVERIFY(!charges->window()->findChild<QLabel *>(QLatin1String(ui::kWaitNoticeName)));
        // held while it waited, then typed where they were aimed
        QCOMPARE(wait.boxWhileWaiting, typedBefore);
        QCoreApplication::processEvents();
        QCOMPARE(box->text(), typedBefore + QStringLiteral("ABC"));

        QCOMPARE(roads::shell::chargedLines(*m_road, kBaby), before);
        QCOMPARE(roads::charges::cell(*charges, 1, "Description"), QStringLiteral("PARACETAMOL DROPS 100MG/ML"));
        tool->RollbackTrans();
    }
};

NURSERY_TEST(WaitingSaveRoad)
#include "WaitingSaveRoad.moc"
