/*
 * Opens a baby's clinical results, goes to the Heart Station sub-tab and views the carotid result,
 * then checks the report previews this opens in the main window's work area. Previews are found by
 * walking the MDI subwindows in creation order, so the first preview is the first one opened. Each
 * check reads the rendered text of a preview's first page. At the end every preview is closed, and
 * the next step waits until each one is destroyed.
 */
#include "chart/frmFinal.h"
#include "foundation/reports/frmReportViewer.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/FlexGrid.h"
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
#include <QTest>

namespace {

// The loaded result previews in the main window, oldest first.
QList<frmReportViewer *> previews(roads::Road &road)
{
    QList<frmReportViewer *> found;
    // Only loaded viewers count, so a preview window whose report has not yet loaded is not
    // returned.
    for (QMdiSubWindow *sub : road.main().mdiArea->subWindowList(QMdiArea::CreationOrder))
        if (auto *viewer = qobject_cast<frmReportViewer *>(sub->widget()); viewer && viewer->CRViewer1->isLoaded())
            found << viewer;
    return found;
}

void closePreviews(roads::Road &road)
{
    for (frmReportViewer *viewer : previews(road)) {
        // The QPointer clears itself when the viewer is destroyed, so the wait below ends only
        // once the window is really gone, not just asked to close.
        const QPointer<frmReportViewer> open(viewer);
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
        // The tab is clicked at its own position on the bar, not set by index, so the same click
        // path a nurse takes is used.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(4).center());
        QCOMPARE(chart->tabSSTab2->currentIndex(), 4);
        results::HeartStationPage &page = *chart->heartStation;
        ui::FlexGrid &grid = *page.mshflexHeart;
        const int row = roads::Road::findRow(grid, QStringLiteral("HS-0302"));
        QVERIFY(row > 0);
        // Column 5 of the result's row must read "C" before it is viewed.
        QCOMPARE(grid.TextMatrix(row, 5), QStringLiteral("C"));
        roads::Road::clickCell(grid, row, 2);
        // Clicking column 2 of the row selects the result, and the label then shows its code.
        QCOMPARE(page.lblHEart[6]->text(), QStringLiteral("HS-0302"));
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdExitResultE_2")));
        QTRY_COMPARE(previews(*m_road).size(), 2);
        const QList<frmReportViewer *> shown = previews(*m_road);
        // Listed in creation order: the first preview holds the findings, the second the duplex
        // part. Both must name the baby NAVARRO.
        const char *parts[] = {"Both common carotid arteries are patent", "Duplex: peak systolic velocities"};
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(shown[i]->windowTitle(), QStringLiteral("Carotid Examination"));
            const QString text = shown[i]->CRViewer1->reportSource()->render()->pageTexts(0).join(u'\n');
            QVERIFY2(text.contains(QLatin1String(parts[i])) && text.contains(QStringLiteral("NAVARRO")), qPrintable(text));
        }
        // Once the result has been viewed, its View button is disabled.
        QVERIFY(!page.cmdExitResultE[2]->isEnabled());
        closePreviews(*m_road);
    }
};

NURSERY_TEST(HeartStationRoad)
#include "HeartStationRoad.moc"
