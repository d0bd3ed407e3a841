/*
 * Opens a baby's clinical results and checks that results on the heart station and other
 * department sub-tabs preview as report windows in the main window's MDI area. previews collects,
 * in creation order, the sub-windows holding a report viewer whose report has loaded.
 * closePreviews closes each of them and waits for it to be deleted, so neither test leaves
 * previews behind. One test drives the Heart Station sub-tab. The other, with pulmonary printing
 * switched on in its setup, drives the Pulmonary sub-tab and then three sub-tabs it makes visible
 * itself.
 */
#include "chart/frmFinal.h"
#include "foundation/reports/frmReportViewer.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/FlexGrid.h"
#include "platform/db/Connection.h"
#include "platform/report/ReportDocument.h"
#include "results/departments/DepartmentPages.h"
#include "results/heart/HeartStationPage.h"
#include "roads/RoadTest.h"
#include "shell/mdiOrMenu.h"
#include "support/TestRegistry.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QLabel>
#include <QTest>

namespace {

// The loaded result previews in the main window, oldest first.
QList<frmReportViewer *> previews(roads::Road &road)
{
    QList<frmReportViewer *> found;
    // Creation order puts the oldest preview first, which the carotid test relies on to pair each
    // preview with its part.
    for (QMdiSubWindow *sub : road.main().mdiArea->subWindowList(QMdiArea::CreationOrder))
        if (auto *viewer = qobject_cast<frmReportViewer *>(sub->widget()); viewer && viewer->CRViewer1->isLoaded())
            found << viewer;
    return found;
}

void closePreviews(roads::Road &road)
{
    for (frmReportViewer *viewer : previews(road)) {
        const QPointer<frmReportViewer> open(viewer);
        // Closes the MDI sub-window that holds the viewer; the check waits until the guarded
        // pointer shows the viewer has been deleted.
        qobject_cast<QMdiSubWindow *>(viewer->parentWidget())->close();
        QTRY_VERIFY(!open);
    }
}

} // namespace

class HeartStationRoad : public roads::RoadTest {
    Q_OBJECT
private slots:
    // "View Clinical Results", the Heart Station sub-tab, the carotid result's "View": two
    // "Carotid Examination" previews, the findings and then the duplex part of the result.
    void carotidResultOpensTwoPreviews()
    {
        frmFinal *chart = m_road->viewClinicalResults(QStringLiteral("126005"));
        QVERIFY(chart);
        QTabBar *bar = chart->tabSSTab2->tabBar();
        // The tab is clicked on its own rect, as a nurse would click it, and must become current.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(4).center());
        QCOMPARE(chart->tabSSTab2->currentIndex(), 4);
        results::HeartStationPage &page = *chart->heartStation;
        ui::FlexGrid &grid = *page.mshflexHeart;
        const int row = roads::Road::findRow(grid, QStringLiteral("HS-0302"));
        QVERIFY(row > 0);
        // Column 5 of the result's row must read C before the result is viewed.
        QCOMPARE(grid.TextMatrix(row, 5), QStringLiteral("C"));
        roads::Road::clickCell(grid, row, 2);
        // Clicking the row fills the page's labels, and label 6 shows the picked result number.
        QCOMPARE(page.lblHEart[6]->text(), QStringLiteral("HS-0302"));
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdExitResultE_2")));
        // Waits for both previews to finish loading.
        QTRY_COMPARE(previews(*m_road).size(), 2);
        const QList<frmReportViewer *> shown = previews(*m_road);
        const char *parts[] = {"Both common carotid arteries are patent", "Duplex: peak systolic velocities"};
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(shown[i]->windowTitle(), QStringLiteral("Carotid Examination"));
            // Only the first rendered page is searched, each preview for its own part of the
            // result and for NAVARRO.
            const QString text = shown[i]->CRViewer1->reportSource()->render()->pageTexts(0).join(u'\n');
            QVERIFY2(text.contains(QLatin1String(parts[i])) && text.contains(QStringLiteral("NAVARRO")), qPrintable(text));
        }
        // Once the result has been viewed, its View button is disabled.
        QVERIFY(!page.cmdExitResultE[2]->isEnabled());
        closePreviews(*m_road);
    }
};

// A hospital that prints pulmonary results.
class DepartmentResultsRoad : public roads::RoadTest {
    Q_OBJECT
public:
    DepartmentResultsRoad()
        : RoadTest([](db::Connection &c) {
              // Adds the EnablePulmoResultPrint setup row, which lays the Pulmonary sub-tab out
              // for printing.
              c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseSetup (Field, value, status) VALUES ('EnablePulmoResultPrint', '1', '1')"));
          })
    {
    }

private slots:
    // The Pulmonary sub-tab laid out for printing: the blood gas result previews. The other
    // three sub-tabs, once switched on, load at their first visit; the EMG-NCV result
    // previews with its data.
    void departmentResultsPreview()
    {
        frmFinal *chart = m_road->viewClinicalResults(QStringLiteral("126005"));
        QVERIFY(chart);
        results::DepartmentPages &pages = *chart->departments;
        QVERIFY(chart->tabSSTab2->isTabVisible(7));
        // Checked before the tab is chosen: the print layout shows cmdPulmo_2 and hides fraPulmo.
        QVERIFY(pages.cmdPulmo[2]->isVisibleTo(chart->tabSSTab2->widget(7)));
        QVERIFY(!pages.fraPulmo->isVisibleTo(chart->tabSSTab2->widget(7)));
        choose(*chart, 7);
        const int row = roads::Road::findRow(*pages.mshflexPulmo, QStringLiteral("PA-0020"));
        QVERIFY(row > 0);
        roads::Road::clickCell(*pages.mshflexPulmo, row, 2);
        QCOMPARE(pages.lblPulmoInfo[5]->text(), QStringLiteral("PA-0020"));
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdPulmo_2")));
        QTRY_COMPARE(previews(*m_road).size(), 1);
        QCOMPARE(previews(*m_road).front()->windowTitle(), QStringLiteral("ABG RESULT"));
        closePreviews(*m_road);

        // Tabs 5, 6 and 8 start hidden; each one is shown and chosen, which loads its grid at this
        // first visit.
        for (int tab : {5, 6, 8}) {
            QVERIFY(!chart->tabSSTab2->isTabVisible(tab));
            chart->tabSSTab2->setTabVisible(tab, true);
            choose(*chart, tab);
        }
        // Row 1 of each grid is its first result.
        QCOMPARE(pages.mshflexPT->TextMatrix(1, 2), QStringLiteral("PT-0041"));
        QCOMPARE(pages.mshflexNuclear->TextMatrix(1, 1), QStringLiteral("NU-0012"));
        const int emg = roads::Road::findRow(*pages.mshflexNeuro, QStringLiteral("NE-0032"));
        QVERIFY(emg > 0);
        roads::Road::clickCell(*pages.mshflexNeuro, emg, 2);
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdNeuro_1")));
        QTRY_COMPARE(previews(*m_road).size(), 1);
        frmReportViewer *viewer = previews(*m_road).front();
        QCOMPARE(viewer->windowTitle(), QStringLiteral("Neurology Results Viewing"));
        QString text;
        const auto doc = viewer->CRViewer1->reportSource()->render();
        // Every page is searched here, unlike the carotid previews.
        for (int page = 0; page < doc->pageCount(); ++page)
            text += doc->pageTexts(page).join(u'\n');
        QVERIFY2(text.contains(QStringLiteral("Median motor")), qPrintable(text));
        closePreviews(*m_road);
    }

private:
    // Clicks the tab on its bar and checks that it became current.
    static void choose(frmFinal &chart, int tab)
    {
        QTabBar *bar = chart.tabSSTab2->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        QCOMPARE(chart.tabSSTab2->currentIndex(), tab);
    }
};

NURSERY_TEST(HeartStationRoad)
NURSERY_TEST(DepartmentResultsRoad)
#include "HeartStationRoad.moc"
