#include "billing/charges/entry/frmCharge.h"
#include "chart/frmFinal.h"
#include "chart/orders/SendRequestsTab.h"
#include "foundation/Globals.h"
#include "foundation/reports/frmReportViewer.h"
#include "platform/agent/Agent.h"
#include "platform/ui/Forms.h"
#include "platform/ui/TickList.h"
#include "roads/Road.h"
#include "shell/frmSearch.h"
#include "shell/mdiOrMenu.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <memory>

namespace {

const QString kBaby = QStringLiteral("126001");

// Tab, as the nurse presses it, until the focus is on a widget of `window` that `wanted`
// takes. False when a round of the window's controls never reaches one.
bool tabTo(QWidget &window, const std::function<bool(QWidget *)> &wanted)
{
    for (int i = 0; i < 80; ++i) {
        QWidget *focus = QApplication::focusWidget();
        if (focus && window.isAncestorOf(focus) && wanted(focus))
            return true;
        QTest::keyClick(focus ? focus : &window, Qt::Key_Tab);
    }
    return false;
}

} // namespace

// The end of a shift: the nurse closes the program with a window open and holding the focus,
// the assistant on screen and following it. The program ends whole: every window unloaded, the
// nurse logged out, no box the road did not expect and nothing in the diagnostic log. A crash
// while the windows unload ends this test's process, so its ctest entry fails.
class ClosingRoad : public QObject {
    Q_OBJECT

    std::unique_ptr<roads::Road> m_road;

    // Opens what the row names and leaves the focus in it. Fails the test when it cannot.
    void open(const QString &what)
    {
        if (what == QLatin1String("search")) {
            frmSearch &search = frmSearch::instance();
            QVERIFY(search.isVisible());
            QTest::mouseClick(search.txtSearch[0], Qt::LeftButton);
            QVERIFY(tabTo(search, [](QWidget *w) { return qobject_cast<QRadioButton *>(w) != nullptr; }));
        } else if (what == QLatin1String("orders")) {
            frmFinal *chart = m_road->openChart(kBaby);
            QVERIFY(chart);
            QVERIFY(roads::Road::choosePage(*chart, 0));
            ui::TickList *lab = chart->sendRequests->lstListLaboratory;
            QVERIFY(tabTo(*chart, [lab](QWidget *w) { return w == lab || lab->isAncestorOf(w); }));
        } else if (what == QLatin1String("viewer")) {
            QMdiArea &area = *m_road->main().mdiArea;
            QVERIFY(m_road->menu("mnuDischarge"));
            QTRY_VERIFY(area.activeSubWindow() && qobject_cast<frmReportViewer *>(area.activeSubWindow()->widget()));
            QMdiSubWindow *sub = area.activeSubWindow();
            QTRY_VERIFY(QApplication::focusWidget() && sub->isAncestorOf(QApplication::focusWidget()));
        } else if (what == QLatin1String("charges")) {
            frmFinal *chart = m_road->openChart(kBaby);
            QVERIFY(chart);
            QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdNextPatient_5")));
            QVERIFY(frmCharge::isLoaded());
            frmCharge &charges = frmCharge::instance();
            QTRY_VERIFY(charges.txtEntry->isVisible());
            charges.txtEntry->setFocus();
            QTest::keyClicks(charges.txtEntry, QStringLiteral("PH")); // in edit: no Enter yet
            QCOMPARE(charges.txtEntry->text(), QStringLiteral("PH"));
            QCOMPARE(QApplication::focusWidget(), charges.txtEntry);
        } else if (what != QLatin1String("ward")) {
            QFAIL(qPrintable(QStringLiteral("no such window: ") + what));
        }
    }

private slots:
    void cleanup() { m_road.reset(); }

    void closesWhole_data()
    {
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("closeBy");
        QTest::newRow("the search dialog, a radio button focused") << "search" << "window";
        QTest::newRow("a chart on its orders page") << "orders" << "window";
        QTest::newRow("a report viewer") << "viewer" << "window";
        QTest::newRow("the exit question, answered") << "ward" << "question";
        QTest::newRow("post charges, a cell in edit") << "charges" << "window";
    }
    void closesWhole()
    {
        QFETCH(QString, open);
        QFETCH(QString, closeBy);
        m_road = std::make_unique<roads::Road>();
        QVERIFY(m_road->started());
        // The demo hospital has babies ready for discharge: the poll shows the genie, who from
        // then on follows every focus change.
        agent::Agent &agent = *m_road->main().Agent1;
        QTRY_VERIFY_WITH_TIMEOUT(agent.character(QStringLiteral("genie")) && agent.character(QStringLiteral("genie"))->Visible(),
                                 60000);

        this->open(open);
        if (QTest::currentTestFailed())
            return;

        if (closeBy == QLatin1String("question")) {
            m_road->boxes().yes(QStringLiteral("Do you want to exit?"));
            QVERIFY(m_road->toolbar(QStringLiteral("Exit")));
        } else {
            QVERIFY(m_road->main().close());
        }
        QTRY_VERIFY(!m_road->main().isVisible());
        QVERIFY(!gLoggedIn);
        QVERIFY2(ui::loadedForms().isEmpty(), "a window outlived the program's closing");
        // what the closing left queued runs too
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        m_road->verifyClean();
    }
};

NURSERY_TEST(ClosingRoad)
#include "ClosingRoad.moc"
