#include "billing/charges/posting/ChargeSlipNumber.h"
#include "platform/db/Connection.h"
#include "platform/db/StatementWait.h"
#include "platform/ui/WaitNotice.h"
#include "roads/RoadTest.h"
#include "roads/shell/ChargeOnChart.h"
#include "support/TestRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>

namespace {

const QString kBaby = QStringLiteral("126001");

// Paints received by `window` or any widget in it.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget *window) : m_window(window) { qApp->installEventFilter(this); }
    ~PaintCount() override { qApp->removeEventFilter(this); }
    int count() const { return m_count; }

    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && o->isWidgetType() && static_cast<QWidget *>(o)->window() == m_window)
            ++m_count;
        return false;
    }

private:
    QWidget *m_window;
    int m_count = 0;
};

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

        QWidget *window = charges->window();
        QLineEdit *box = charges->txtEntry;
        const QString typedBefore = box->text();
        PaintCount paints(window);
        int paintsAtFirst = -1, paintsAtEnd = -1, betweens = 0;
        bool noticeShown = false;
        QString boxWhileWaiting;
        const db::WaitObserver program = db::waitObserver();
        QVERIFY(program);
        db::setWaitObserver([&](db::WaitStep step, qint64 waitedMs) {
            if (step == db::WaitStep::Between && betweens++ == 0) {
                paintsAtFirst = paints.count();
                charges->update();
                QTest::keyClicks(box, QStringLiteral("ABC"));
                boxWhileWaiting = box->text();
            }
            if (step == db::WaitStep::Ended) {
                paintsAtEnd = paints.count();
                const auto *notice = window->findChild<QLabel *>(QLatin1String(ui::kWaitNoticeName));
                noticeShown = notice && notice->isVisible() && notice->text() == QStringLiteral("Waiting for the hospital server…");
            }
            program(step, waitedMs);
        });
        const auto restore = qScopeGuard([program] { db::setWaitObserver(program); });

        roads::shell::expectSaveQuestions(*m_road);
        m_road->boxes().ok(QStringLiteral("Another workstation is saving the same records just now, longer than this save "
                                          "can wait. Your entries are kept; please try again in a moment."));
        QVERIFY(roads::shell::pressSave(*charges));
        m_road->boxes().verifyDone();
        QVERIFY2(betweens > 1, "the save never let the window run while it waited");
        QVERIFY2(paintsAtEnd > paintsAtFirst, "no paint reached the window while the save waited");
        QVERIFY(noticeShown);
        QVERIFY(!window->findChild<QLabel *>(QLatin1String(ui::kWaitNoticeName)));
        // held while it waited, then typed where they were aimed
        QCOMPARE(boxWhileWaiting, typedBefore);
        QCoreApplication::processEvents();
        QCOMPARE(box->text(), typedBefore + QStringLiteral("ABC"));

        QCOMPARE(roads::shell::chargedLines(*m_road, kBaby), before);
        QCOMPARE(roads::charges::cell(*charges, 1, "Description"), QStringLiteral("PARACETAMOL DROPS 100MG/ML"));
        tool->RollbackTrans();
    }
};

NURSERY_TEST(WaitingSaveRoad)
#include "WaitingSaveRoad.moc"
