/*
 * Drives the ward list and a baby's chart through the shared road fixture, using the search form
 * and chart form that every slot reaches as singletons. showWard switches between the ward-only
 * list and the list of all patients, and the search box filters that list. openChart returns the
 * chart form, whose pages are chosen in turn and polled until their grids or text have loaded.
 * QtTest runs private slots in the order they are declared, so theClinicalSummaryReport works on
 * the chart that anInPatientsChartFillsEveryPage left open. The data-driven slot opens one chart
 * per row and checks the header state that the row's flags call for.
 */
#include "chart/ChartActions.h"
#include "chart/frmFinal.h"
#include "chart/orders/SendRequestsTab.h"
#include "chart/notes/NurseNotesTab.h"
#include "chart/requests/NurseActivityTab.h"
#include "chart/summary/ClinicalSummaryTab.h"
#include "chart/PrecautionsIndicator.h"
#include "chart/vitals/VitalSignsTab.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/TickList.h"
#include "roads/RoadTest.h"
#include "shell/frmSearch.h"
#include "shell/mdiOrMenu.h"
#include "support/TestRegistry.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

namespace {

// True once row 1 holds text in any column from 1 onwards. Column 0 is skipped, and a grid holding
// only its header row (Rows() of 1 or less) gives false. Callers wrap it in QTRY_VERIFY so that a
// page filling its grid after it is chosen is polled until the grid fills.
bool hasRows(const ui::FlexGrid &grid)
{
    for (int c = 1; c < grid.Cols(); ++c)
        if (grid.Rows() > 1 && !grid.TextMatrix(1, c).trimmed().isEmpty())
            return true;
    return false;
}

} // namespace

// The ward list and the chart as a nurse first meets them: both lists, a search by last name,
// and the charts of the demo babies (in-patient, out-patient visit, billed, cash basis, VIP)
// with every page filled.
class WardListRoad : public roads::RoadTest {
    Q_OBJECT

private slots:
    void bothListsAndASearch()
    {
        frmSearch &list = frmSearch::instance();
        // showWard(false) lists this ward only, so the mother's number must be absent.
        // showWard(true) then widens the list to all patients, which brings in both her number and
        // the out-patient visit number with its B suffix.
        QVERIFY(m_road->showWard(false));
        QVERIFY(roads::Road::findRow(*list.MSHFlexList, QStringLiteral("126001")) > 0);
        QCOMPARE(roads::Road::findRow(*list.MSHFlexList, QStringLiteral("126101")), -1); // a mother on 4W
        QVERIFY(m_road->showWard(true));
        QVERIFY(roads::Road::findRow(*list.MSHFlexList, QStringLiteral("126101")) > 0);
        QVERIFY(roads::Road::findRow(*list.MSHFlexList, QStringLiteral("126201B")) > 0);
        // Typing a last name and pressing Return filters the list: the baby with that name stays
        // and the first in-patient drops out.
        QVERIFY(roads::Road::type(list, QStringLiteral("txtSearch_0"), QStringLiteral("BAUTISTA")));
        QTest::keyClick(list.txtSearch[0], Qt::Key_Return);
        QVERIFY(roads::Road::findRow(*list.MSHFlexList, QStringLiteral("126002")) > 0);
        QCOMPARE(roads::Road::findRow(*list.MSHFlexList, QStringLiteral("126001")), -1);
        // Clearing the box and pressing Return again brings back the unfiltered list, so later
        // slots find the first in-patient again.
        list.txtSearch[0]->selectAll();
        QTest::keyClick(list.txtSearch[0], Qt::Key_Delete);
        QTest::keyClick(list.txtSearch[0], Qt::Key_Return);
        QVERIFY(roads::Road::findRow(*list.MSHFlexList, QStringLiteral("126001")) > 0);
    }

    void anInPatientsChartFillsEveryPage()
    {
        frmFinal *chart = m_road->openChart(QStringLiteral("126001"));
        QVERIFY(chart);
        QCOMPARE(chart->txtPatient->text(), QStringLiteral("DELA CRUZ, BABY BOY MENDOZA"));
        QCOMPARE(chart->txtRoom->text(), QStringLiteral("NICU-01"));
        // An enabled page tab is taken here as the sign that the chart finished loading its
        // header.
        QVERIFY(chart->tabSSTab1->isEnabled());
        // the header loader's last steps ran: the recorded precautions blink
        QVERIFY(chart->precautions->cmdPrecautions->isVisible());
        QVERIFY(chart->precautions->tmrBlinkPrecautions->isActive());

        // the three request grids, filled through the request component the start-up connected
        QVERIFY(roads::Road::choosePage(*chart, 1));
        NurseActivityTab &activity = *chart->nurseActivity;
        // Polls because the request grids fill after the page is chosen. Once grid 1 holds its
        // request number, grids 0 and 2 are checked without waiting.
        QTRY_VERIFY(roads::Road::findRow(*activity.mshflexProcessed[1], QStringLiteral("RQ000105")) > 0);
        QVERIFY(roads::Road::findRow(*activity.mshflexProcessed[0], QStringLiteral("AMPICILLIN 250MG VIAL")) > 0);
        QVERIFY(roads::Road::findRow(*activity.mshflexProcessed[2], QStringLiteral("COMPLETE BLOOD COUNT")) > 0);

        // Pages 3 to 6 load their own data when chosen, so each check on them polls. Pages 7, 2
        // and 0 are only chosen, to prove that switching to them succeeds.
        QVERIFY(roads::Road::choosePage(*chart, 3));
        QTRY_VERIFY(hasRows(*chart->vitalSigns->mshflexProcessed_3));
        QVERIFY(roads::Road::choosePage(*chart, 4));
        QTRY_VERIFY(hasRows(*chart->nurseNotes->mshflexPrevNotes));
        QVERIFY(roads::Road::choosePage(*chart, 5));
        QTRY_VERIFY(!chart->txtADMDiagnosis->toPlainText().isEmpty());
        QVERIFY(roads::Road::choosePage(*chart, 6));
        QTRY_VERIFY(hasRows(*chart->clinicalSummary->mshflexClin));
        QVERIFY(roads::Road::choosePage(*chart, 7));
        QVERIFY(roads::Road::choosePage(*chart, 2));
        QVERIFY(roads::Road::choosePage(*chart, 0));
    }

    // "View Clinical Summary" on the profile page previews the admission's report in the work area.
    void theClinicalSummaryReport()
    {
        frmFinal &chart = frmFinal::instance();
        // Relies on the chart the previous slot opened; page 5 is the profile page that holds the
        // summary button.
        QVERIFY(roads::Road::choosePage(chart, 5));
        QVERIFY(roads::Road::click(chart, QStringLiteral("cmdViewSummary")));
        // Waits until the work area's active subwindow holds a widget whose class name is
        // frmReportViewer. The check compares class names through the meta-object.
        QTRY_VERIFY(m_road->main().mdiArea->activeSubWindow()
                    && QByteArray(m_road->main().mdiArea->activeSubWindow()->widget()->metaObject()->className()) == "frmReportViewer");
        // Closes the viewer so that it is no longer the active subwindow when later slots run.
        m_road->main().mdiArea->activeSubWindow()->close();
    }

    void theChartsOfOtherBabies_data()
    {
        // Each row gives the number to open, whether it is only found in the all-patients list,
        // the name the header must show, and the two flags that the header must reflect.
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<bool>("allPatients");
        QTest::addColumn<QString>("patient");
        QTest::addColumn<bool>("vip");
        QTest::addColumn<bool>("cashBasis"); // laboratory list shut, assessment offered
        // The out-patient visit needs allPatients set to true, because the ward-only list leaves
        // it out.
        QTest::newRow("out-patient visit") << "126201B" << true << "DELA CRUZ, BABY BOY MENDOZA" << false << false;
        QTest::newRow("billed") << "126004" << false << "AQUINO, BABY GIRL SORIANO" << false << false;
        QTest::newRow("cash basis") << "126003" << false << "VILLANUEVA, JOSE MIGUEL TAN" << false << true;
        QTest::newRow("VIP") << "126016" << false << "OCAMPO, BABY GIRL MANALO" << true << false;
    }
    void theChartsOfOtherBabies()
    {
        QFETCH(QString, idNum);
        QFETCH(bool, allPatients);
        QFETCH(QString, patient);
        QFETCH(bool, vip);
        QFETCH(bool, cashBasis);
        frmFinal *chart = m_road->openChart(idNum, allPatients);
        QVERIFY(chart);
        QCOMPARE(chart->txtPatient->text(), patient);
        // the header loader ran to its last steps: the tags and the cash-basis locks
        QCOMPARE(chart->windowTitle().contains(QLatin1String("( Patient is Tag As VIP PATIENT )")), vip);
        QCOMPARE(chart->sendRequests->lstListLaboratory->isEnabled(), !cashBasis);
        QCOMPARE(chart->actions->cmdNextPatient[11]->isEnabled(), cashBasis);
        QVERIFY(roads::Road::choosePage(*chart, 1));
        // Only the success of each page switch is checked here, not what the pages hold.
        for (int page : {3, 4, 5, 6, 0})
            QVERIFY(roads::Road::choosePage(*chart, page));
    }
};

NURSERY_TEST(WardListRoad)
#include "WardListRoad.moc"
