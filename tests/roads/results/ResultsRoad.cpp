/*
 * Drives the chart's results pages through the road harness the way a nurse would: it opens a
 * baby's clinical results, clicks sub-tabs and grid cells, presses buttons by object name, and
 * reads the previews and modal dialogs that come up. ResultsRoad checks the X-ray, CT, ultrasound
 * and laboratory lists and their previews. ResultsWithoutPrintRoad first strips '|16' from N001's
 * rights and turns on the pulmonary print setting, then checks that result previews withhold
 * printing while a claim slip preview still prints. Each modal dialog is handled by a handler
 * registered with m_road->modals() before the click that opens it. Each message box gets its
 * answer queued in m_road->boxes() in the same way.
 */
#include "foundation/reports/frmReportMedicationsheet.h"
#include "chart/frmFinal.h"
#include "foundation/reports/frmReportViewer.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/FlexGrid.h"
#include "results/LaboratoryPage.h"
#include "results/RadiologyPages.h"
#include "components/requests/LabResultViewer.h"
#include "roads/PageText.h"
#include "roads/PatientSteps.h"
#include "roads/RoadTest.h"
#include "shell/frmSearch.h"
#include "shell/mdiOrMenu.h"
#include "shell/NoticePolls.h"
#include "billing/slips/frmClaimBillSLip.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QAction>

namespace {

// A click on the results sub-tab, as the nurse does.
void chooseResults(frmFinal &chart, int page)
{
    // Clicks the centre of the tab's rectangle instead of calling setCurrentIndex, so the tab
    // widget's own click handling runs. A failing QCOMPARE below returns only from this helper,
    // not from the calling test.
    QTabBar *bar = chart.tabSSTab2->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
    QCOMPARE(chart.tabSSTab2->currentIndex(), page);
}

// Collects the request numbers in column 1, starting at row 1 so the header row is skipped. A grid
// whose Rows() is 1 gives an empty list.
QStringList numbers(const ui::FlexGrid &grid)
{
    QStringList out;
    for (int r = 1; r < grid.Rows(); ++r)
        out << grid.TextMatrix(r, 1);
    return out;
}

// The QPointer turns null only once the viewer object is deleted, so the wait below checks for
// destruction, not just hiding.
void closeViewer(frmReportViewer *viewer)
{
    const QPointer<frmReportViewer> open(viewer);
    // The viewer's parent widget is taken as the MDI sub-window that holds it. Closing that
    // sub-window is what removes the viewer.
    qobject_cast<QMdiSubWindow *>(viewer->parentWidget())->close();
    QTRY_VERIFY(!open);
}

} // namespace

class ResultsRoad : public roads::RoadTest {
    Q_OBJECT
private slots:
    // "View Clinical Results" opens the chart on View Results with the baby's two X-ray
    // results; the first one's "View" previews it, and the viewer prints one PDF.
    void viewClinicalResultsShowsTheXrayList()
    {
        frmFinal *chart = m_road->viewClinicalResults(QStringLiteral("126005"));
        QVERIFY(chart);
        // The chart opens on top-level tab 2 with results sub-tab 0, the X-ray list, already
        // current.
        QCOMPARE(chart->tabSSTab1->currentIndex(), 2);
        QCOMPARE(chart->tabSSTab2->currentIndex(), 0);
        ui::FlexGrid &xray = *chart->radiology->mshflexXray;
        QCOMPARE(numbers(xray), (QStringList{"XR-0102", "XR-0107"}));
        QVERIFY(!chart->cmdResultX_2->isEnabled());
        roads::Road::clickCell(xray, 1, 2);
        QVERIFY(chart->radiology->txtXrayInterp->toPlainText().contains(QStringLiteral("hyaline membrane disease")));
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdResultX_2")));
        frmReportViewer *viewer = roads::activeViewer(*m_road);
        QVERIFY(viewer);
        QCOMPARE(viewer->windowTitle(), QStringLiteral("Xray Result"));
        // Renders the viewer's report source and joins the lines of page 0, so the patient name
        // and interpretation can be searched as one string.
        const QString page = viewer->CRViewer1->reportSource()->render()->pageTexts(0).join(u'\n');
        QVERIFY2(page.contains(QStringLiteral("hyaline membrane disease")) && page.contains(QStringLiteral("NAVARRO")), qPrintable(page));
        QVERIFY(!chart->cmdResultX_2->isEnabled());

        // Lists the PDFs already in the harness's print directory, so the wait below needs exactly
        // one new file from this print.
        const QStringList before = QDir(m_road->printDir()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
        QVERIFY(viewer->CRViewer1->enablePrintButton());
        QVERIFY(roads::Road::click(*viewer, QStringLiteral("btnPrint")));
        QTRY_COMPARE(QDir(m_road->printDir()).entryList({QStringLiteral("*.pdf")}, QDir::Files).size(), before.size() + 1);
        closeViewer(viewer);
    }

    // The chart opened for another baby while the first's CT result shows: nothing of the
    // first stays; each list loads the second's rows at its visit.
    void anotherBabyShowsOnlyItsResults()
    {
        frmFinal *chart = m_road->viewClinicalResults(QStringLiteral("126005"));
        QVERIFY(chart);
        // This reference comes from the first opening and is read again after the reopen at 266.
        // The later checks therefore look at the same RadiologyPages object that showed CT-0009.
        results::RadiologyPages &pages = *chart->radiology;
        chooseResults(*chart, 2);
        QCOMPARE(numbers(*pages.mshflexCT), QStringList{"CT-0009"});
        roads::Road::clickCell(*pages.mshflexCT, 1, 2);
        // Element 29 of the info labels carries the request number of the CT row that was clicked.
        QCOMPARE(pages.lblXrayInfo[29]->text(), QStringLiteral("CT-0009"));

        chart = m_road->viewClinicalResults(QStringLiteral("126015"));
        QVERIFY(chart);
        QVERIFY(chart->txtPatient->text().contains(QStringLiteral("D'ANGELO")));
        QCOMPARE(numbers(*pages.mshflexXray), (QStringList{"XR-0201", "XR-0214"}));
        // Fails on any info label other than lblXrayInfo_0 whose text still starts with "CT-",
        // i.e. anything left over from the first baby.
        for (QLabel *label : pages.lblXrayInfo)
            if (label->objectName() != QLatin1String("lblXrayInfo_0") && label->text().startsWith(QLatin1String("CT-")))
                QFAIL(qPrintable(label->objectName() + QStringLiteral(" still shows ") + label->text()));
        // These checks run before the CT tab is visited again. The old interpretation and the
        // enabled View must be cleared by the reopen itself, not by reloading the tab.
        QVERIFY(pages.txtCTInterp->toPlainText().isEmpty());
        QVERIFY(!chart->cmdCTExit_2->isEnabled());

        // Each list fills on its tab's visit: CT-0015 appears only after the CT tab is chosen.
        chooseResults(*chart, 2);
        QCOMPARE(numbers(*pages.mshflexCT), QStringList{"CT-0015"});
        chooseResults(*chart, 1);
        QCOMPARE(numbers(*pages.mshflexUltra), (QStringList{"US-0040", "US-0041"}));
        roads::Road::clickCell(*pages.mshflexUltra, 1, 2);
        QCOMPARE(pages.txtUltraInterp->toPlainText(), QStringLiteral("IMPRESSION: Normal abdominal ultrasound.\nNo free fluid."));
        roads::Road::clickCell(*pages.mshflexUltra, 2, 2);
        // Element 17 of the same label array shows the ultrasound request number, here that of row
        // 2.
        QCOMPARE(pages.lblXrayInfo[17]->text(), QStringLiteral("US-0041"));
        // its exam left the catalogue: its words show all the same, as its list column has them
        QCOMPARE(pages.txtUltraInterp->toPlainText(), QStringLiteral("Hips are located; alpha angles are normal."));

        // The apostrophes of the name and the interpretation print.
        chooseResults(*chart, 0);
        // Row 1 of the second baby's X-ray list is XR-0201. Its preview must keep both
        // apostrophes, in "baby's" and in "D'ANGELO".
        roads::Road::clickCell(*pages.mshflexXray, 1, 2);
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdResultX_2")));
        frmReportViewer *viewer = roads::activeViewer(*m_road);
        QVERIFY(viewer);
        const QString page = viewer->CRViewer1->reportSource()->render()->pageTexts(0).join(u'\n');
        QVERIFY2(page.contains(QStringLiteral("The baby's heart size")) && page.contains(QStringLiteral("D'ANGELO")), qPrintable(page));
        closeViewer(viewer);
    }

    // The Laboratory sub-tab lists 126001's results in colour; the whole charge slip opens in
    // the registry's viewer under 126001's header; the day-by-day table is one click away.
    void laboratoryResultsAndTheirViewer()
    {
        frmFinal *chart = m_road->viewClinicalResults(QStringLiteral("126001"));
        QVERIFY(chart);
        chooseResults(*chart, 3);
        results::LaboratoryPage &lab = *chart->laboratory;
        // Rows() counts the header row, so 13 data rows are expected for 126001.
        QCOMPARE(lab.mshflexLab->Rows() - 1, 13);
        const int first = roads::Road::findRow(*lab.mshflexLab, QStringLiteral("LR-1001"));
        QVERIFY(first > 0);
        QCOMPARE(lab.mshflexLab->TextMatrix(first, 5), QStringLiteral("HEMATOLOGY"));
        // The whole-slip View is disabled until a row picks a charge slip. Clicking LR-1001 then
        // sets SelectedChargeSlip to CS-5001.
        QVERIFY(!lab.cmdLabView[1]->isEnabled());
        roads::Road::clickCell(*lab.mshflexLab, first, 2);
        QCOMPARE(lab.SelectedChargeSlip, QStringLiteral("CS-5001"));
        QStringList header, requests;
        // Registered before the click because the viewer is modal. The handler reads the header
        // and request column, then closes the dialog itself so the click at 321 can return.
        m_road->modals().expect("components::frmLabResultViewer", [&](QDialog &d) {
            auto &w = static_cast<components::frmLabResultViewer &>(d);
            header << w.lblPatient->text() << w.lblIdNum->text();
            for (int r = 1; r < w.grdResults->Rows(); ++r)
                requests << w.grdResults->TextMatrix(r, 1);
            QTest::mouseClick(w.cmdClose, Qt::LeftButton);
        });
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdLabView_1")));
        // Zero pending expectations means the handler above actually ran.
        QTRY_COMPARE(m_road->modals().pending(), 0);
        QCOMPARE(header, (QStringList{"DELA CRUZ, BABY BOY MENDOZA", "126001"}));
        // 10 of the 13 listed results belong to CS-5001. LR-1011, on another slip, must not
        // appear.
        QCOMPARE(requests.size(), 10);
        QVERIFY(!requests.contains(QStringLiteral("LR-1011"))); // the other slip

        // cmdTabular toggles the page: the first click shows the tabular grid, and the click at
        // 330 switches back.
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdTabular")));
        QVERIFY(lab.mshflexLabTabular->isVisible());
        QVERIFY(roads::Road::findRow(*lab.mshflexLabTabular, QStringLiteral("MICBIOLOGY")) > 0);
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdTabular")));
    }
};

// A nurse without the right to print results, on a hospital that prints pulmonary results.
class ResultsWithoutPrintRoad : public roads::RoadTest {
    Q_OBJECT
public:
    // The setup runs on the test database. REPLACE removes each '|16' from N001's rights string,
    // e.g. '|2|16|3' becomes '|2|3'. The insert sets EnablePulmoResultPrint to '1'.
    ResultsWithoutPrintRoad()
        : RoadTest([](db::Connection &c) {
              c.Execute(QStringLiteral("UPDATE STATION.tbNurseUserRights SET EmployeeRights = REPLACE(EmployeeRights, '|16', '') "
                                       "WHERE EmployeeID = 'N001'"));
              c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseSetup (Field, value, status) VALUES ('EnablePulmoResultPrint', '1', '1')"));
          })
    {
    }

    // The slip's status as stored, "" when none; "gone" when there is no such slip.
    QString slipStatus(const QString &slip) const
    {
        // The slip number is bound as a parameter. COALESCE turns a NULL status into '', which
        // trims to an empty string.
        const db::Recordset rs = m_road->conn().Query(
            QStringLiteral("SELECT COALESCE(status, '') FROM BILLING.tbBillClaimSlip WHERE ClaimSlipNo = ?"), {slip});
        // No row returns "gone", so a deleted slip can be told apart from one with an empty
        // status.
        return rs.rows().empty() ? QStringLiteral("gone") : rs.rows().front().front().toString().trimmed();
    }

private slots:
    // The result's preview withholds printing, the pulmonary sub-tab is on, and a claim slip
    // reprinted afterwards still prints: the results set no other viewer's print button.
    void resultPreviewsOnlyWithholdPrinting()
    {
        // Precondition: IsEOF means no row of N001's rights still contains '|16', so the setup
        // took effect.
        QVERIFY(m_road->conn().Query(QStringLiteral("SELECT 1 FROM STATION.tbNurseUserRights WHERE EmployeeID = 'N001' "
                                                    "AND EmployeeRights LIKE '%|16%'")).IsEOF());
        frmFinal *chart = m_road->viewClinicalResults(QStringLiteral("126005"));
        QVERIFY(chart);
        // Sub-tab 7 is shown under the pulmonary setting; tabs 5, 6 and 8 stay hidden.
        QVERIFY(chart->tabSSTab2->isTabVisible(7));
        for (int hidden : {5, 6, 8})
            QVERIFY(!chart->tabSSTab2->isTabVisible(hidden));
        roads::Road::clickCell(*chart->radiology->mshflexXray, 1, 2);
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdResultX_2")));
        frmReportViewer *viewer = roads::activeViewer(*m_road);
        QVERIFY(viewer);
        // Without the right, the X-ray preview's print button is off.
        QVERIFY(!viewer->CRViewer1->enablePrintButton());
        closeViewer(viewer);

        mdiOrMenu &main = m_road->main();
        auto *notice = main.findChild<QToolButton *>(QStringLiteral("cmdClaimSlip"));
        QVERIFY(notice);
        // Waits up to 60 seconds for the poll to show the claim slip notice before it is clicked
        // at 417.
        QVERIFY(QTest::qWaitFor([&] { return main.polls->shown(notice)->isVisible(); }, 60000));
        bool printable = false;
        QString admission, page;
        // The nested expectations are registered inside this handler because the list is itself
        // modal, and each preview opens from it while it is up.
        m_road->modals().expect("frmClaimBillSLip", [this, &printable, &admission, &page](QDialog &d) {
            auto &list = static_cast<frmClaimBillSLip &>(d);
            QVERIFY(list.mshflexClaimBillSlip->isEnabled());
            admission = list.mshflexClaimBillSlip->TextMatrix(1, 1).trimmed();
            const QString slip = list.mshflexClaimBillSlip->TextMatrix(1, 2).trimmed();
            // the preview stands over the modal list: the active window, its print in reach;
            // closed without a print, the slip stays listed and the nurse is told
            m_road->modals().expect("frmReportMedicationsheet", [&printable](QDialog &viewer) {
                auto &v = static_cast<frmReportMedicationsheet &>(viewer);
                QCOMPARE(v.windowTitle(), QStringLiteral("Print Bill Claim Slip"));
                QTRY_VERIFY(v.isActiveWindow());
                QTRY_VERIFY(v.CRViewer1->isLoaded());
                printable = v.CRViewer1->enablePrintButton();
                // Escape closes the first preview without printing. Only whether its print button
                // was enabled is kept.
                QTest::keyClick(&v, Qt::Key_Escape);
            });
            // The OK is queued before the double-click, since the box comes up while that call is
            // still running.
            m_road->boxes().ok(QStringLiteral("was not printed. It stays in the list."));
            roads::Road::doubleClick(*list.mshflexClaimBillSlip, 1, 1);
            QVERIFY(list.isVisible()); // back to the list once the preview closes
            QCOMPARE(roads::Road::findRow(*list.mshflexClaimBillSlip, slip), 1);
            // After a preview closed without printing, the slip stays in row 1 and its stored
            // status is still empty.
            QCOMPARE(slipStatus(slip), QString());

            // printed from the preview: the slip is marked and leaves the list
            const int files = m_road->printed();
            // The second double-click is expected to ask for a sign-in before its preview opens.
            m_road->modals().expect("frmTransaction_UserValidation", roads::Road::signIn());
            m_road->modals().expect("frmReportMedicationsheet", [&page](QDialog &viewer) {
                auto &v = static_cast<frmReportMedicationsheet &>(viewer);
                QTRY_VERIFY(v.CRViewer1->isLoaded());
                QVERIFY(roads::Road::click(v, QStringLiteral("btnPrint")));
                page = roads::viewerText(v);
            });
            roads::Road::doubleClick(*list.mshflexClaimBillSlip, 1, 1);
            // One print counted; the slip becomes 'P' and findRow gives -1 because it left the
            // list.
            QCOMPARE(m_road->printed(), files + 1);
            QCOMPARE(slipStatus(slip), QStringLiteral("P"));
            QCOMPARE(roads::Road::findRow(*list.mshflexClaimBillSlip, slip), -1);
            // Closing the list ends the outer modal, so the notice click at 417 can return.
            roads::Road::closeBox(d);
        });
        m_road->modals().expect("frmTransaction_UserValidation", roads::Road::signIn());
        QVERIFY(m_road->notice(*notice));
        QTRY_COMPARE(m_road->modals().pending(), 0);
        // These values were captured by reference in the handlers and are checked only after every
        // dialog has closed. The printed page must carry the admission number from column 1 of the
        // list.
        QVERIFY(printable);
        QVERIFY2(page.contains(admission), qPrintable(page));
    }

    // The laboratory's prints pass the same gate: the result viewer of a charge slip has no
    // "Print", and the day-by-day table's preview and an exam's graph withhold printing.
    void laboratoryPrintsAreWithheld()
    {
        frmFinal *chart = m_road->viewClinicalResults(QStringLiteral("126001"));
        QVERIFY(chart);
        chooseResults(*chart, 3);
        results::LaboratoryPage &lab = *chart->laboratory;
        const int first = roads::Road::findRow(*lab.mshflexLab, QStringLiteral("LR-1001"));
        QVERIFY(first > 0);
        roads::Road::clickCell(*lab.mshflexLab, first, 2);
        // Starts as true, so the check at 445 also fails if the handler never ran.
        bool printOffered = true;
        int results = 0;
        m_road->modals().expect("components::frmLabResultViewer", [&](QDialog &d) {
            auto &w = static_cast<components::frmLabResultViewer &>(d);
            // Checks visibility, not enabled state: without the right the "Print" button is
            // hidden.
            printOffered = w.cmdPrint->isVisible();
            results = w.grdResults->Rows() - 1;
            QTest::mouseClick(w.cmdClose, Qt::LeftButton);
        });
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdLabView_1")));
        QTRY_COMPARE(m_road->modals().pending(), 0);
        // A non-zero result count shows the viewer loaded the slip, so the hidden Print is not
        // just an empty dialog.
        QVERIFY(results > 0);
        QVERIFY(!printOffered);

        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdTabular")));
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdPrintTab")));
        frmReportViewer *viewer = activeViewer(*m_road);
        QVERIFY(viewer);
        QCOMPARE(viewer->windowTitle(), QStringLiteral("LABORATORY Result"));
        QVERIFY(!viewer->CRViewer1->enablePrintButton());
        closeViewer(viewer);

        // an exam's row: the graph of one of its days' results
        ui::FlexGrid &table = *lab.mshflexLabTabular;
        // Finds the first cell with a value that a click can graph. The row must have a non-empty
        // column 1 and the column must have a width. Columns run from 2 up to, but not including,
        // the last. Both loops stop once row is set.
        int row = -1, col = -1;
        for (int r = 1; r < table.Rows() && row < 0; ++r)
            for (int c = 2; c < table.Cols() - 1 && row < 0; ++c)
                if (!table.TextMatrix(r, 1).trimmed().isEmpty() && table.ColWidth(c) > 0 && !table.TextMatrix(r, c).isEmpty()) {
                    row = r;
                    col = c;
                }
        QVERIFY(row > 0);
        // The yes is queued before the click, because clicking a value cell asks "View Graph?"
        // before the trend preview opens.
        m_road->boxes().yes(QStringLiteral("View Graph?"));
        roads::Road::clickCell(table, row, col);
        viewer = activeViewer(*m_road);
        QVERIFY(viewer);
        QCOMPARE(viewer->windowTitle(), QStringLiteral("Laboratory Result Trend"));
        QVERIFY(!viewer->CRViewer1->enablePrintButton());
        closeViewer(viewer);
        // Switches the laboratory page back from the tabular grid.
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdTabular")));
    }
};

NURSERY_TEST(ResultsRoad)
NURSERY_TEST(ResultsWithoutPrintRoad)
#include "ResultsRoad.moc"
