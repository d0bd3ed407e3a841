/*
 * Drives the home care plan tab of the discharge sheet, which is opened from the chart, for
 * admission 126014. The test checks that HCP02 is stored first, runs two searches through the plan
 * search dialog, saves, and then reads the stored plan back. Each dialog's handler is registered
 * with the modal script before the click or key that opens that dialog. Results are copied into
 * locals in the handlers and compared only after the sheet has closed.
 */
#include "chart/frmFinal.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "records/HomeCarePlanTab.h"
#include "records/frmDCRInstructionMedicationSheet.h"
#include "roads/RoadTest.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

using Modals = testsupport::ModalScript;

namespace {

// The plan's search box emptied and `text` typed, then Enter: the station's plans starting
// with it.
void searchPlans(HomeCarePlanTab &plan, const QString &text)
{
    // Ctrl+A followed by Delete clears any earlier search, so the typed text replaces it instead
    // of being appended.
    plan.txtSearch->setFocus();
    QTest::keyClick(plan.txtSearch, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(plan.txtSearch, Qt::Key_Delete);
    QTest::keyClicks(plan.txtSearch, text);
    // Return runs the search and opens the search dialog, so the caller must have registered an
    // expectation for it beforehand.
    QTest::keyClick(plan.txtSearch, Qt::Key_Return);
}

} // namespace

// The discharge sheet's "Home Care Plan" from the chart: the nurse looks a plan up by the
// first letters of its name, takes it with a double-click and saves it for the baby.
class HomeCarePlanRoad : public roads::RoadTest {
    Q_OBJECT

    QString savedPlan()
    {
        // Takes the first row for the baby and trims it, so padding in the stored value cannot
        // break the comparison with "HCP02" or "HCP03".
        return m_road->conn().Query(QStringLiteral("SELECT descriptionid FROM STATION.tbNurseHomeCarePlan WHERE IDNum = '126014'"))[0].text().trimmed();
    }

private slots:
    // HCP02 is stored at the start. A search that matches nothing leaves it in place, the "high"
    // search takes HCP03, and saving writes HCP03.
    void planPickedAndSaved()
    {
        frmFinal *chart = m_road->openChart(QStringLiteral("126014"));
        QVERIFY(chart);
        // The start condition: without HCP02 stored, the later change to HCP03 would not show that
        // the save did anything.
        QCOMPARE(savedPlan(), QStringLiteral("HCP02"));
        Modals &modals = m_road->modals();
        QString kept, taken;
        // Runs once the click on the chart button opens the sheet.
        modals.expect("frmDCRInstructionMedicationSheet", [&](QDialog &d) {
            auto &f = static_cast<frmDCRInstructionMedicationSheet &>(d);
            QTabBar *bar = f.tabDcr->tabBar();
            // Clicking the tab with the mouse goes through the tab bar as a user's click would;
            // the index is then checked before the plan tab is used.
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
            QCOMPARE(f.tabDcr->currentIndex(), 2);
            HomeCarePlanTab &plan = *f.plan;
            // an apostrophe in the search: no plan starts with it, the list is shut, nothing taken
            modals.expect("frmSearchHCP", [](QDialog &s) {
                auto *list = s.findChild<ui::FlexGrid *>(QStringLiteral("grdDispWindow"));
                // A disabled list is how the dialog shows that nothing matched.
                QVERIFY(list && !list->isEnabled());
                QVERIFY(roads::Road::click(s, QStringLiteral("cmdCancel")));
            });
            searchPlans(plan, QStringLiteral("O'HARA"));
            // Zero pending confirms that the search dialog opened and that its handler ran to the
            // end.
            QCOMPARE(modals.pending(), 0);
            // Read after the cancelled search; expected to still be HCP02.
            kept = plan.txtDescID->text();

            modals.expect("frmSearchHCP", [](QDialog &s) {
                auto *list = s.findChild<ui::FlexGrid *>(QStringLiteral("grdDispWindow"));
                QVERIFY(list && list->isEnabled());
                const int row = roads::Road::findRow(*list, QStringLiteral("HCP03"));
                QVERIFY(row > 0);
                // HCP01 must be missing from the list, which shows that the search filtered rather
                // than listing every plan.
                QCOMPARE(roads::Road::findRow(*list, QStringLiteral("HCP01")), -1);
                // A double-click on column 2 takes the plan and closes the dialog.
                roads::Road::doubleClick(*list, row, 2);
                QVERIFY(!s.isVisible());
            });
            searchPlans(plan, QStringLiteral("high"));
            QCOMPARE(modals.pending(), 0);
            // The ID and the activity level are joined with '|' so that one comparison checks
            // both.
            taken = plan.txtDescID->text() + u'|' + plan.txtActivityLevel->toPlainText();
            modals.expect("frmTransaction_UserValidation", roads::Road::signIn());
            // The sign-in and the success box appear during the Save click, so both are scripted
            // before it.
            m_road->boxes().ok(QStringLiteral("Home care plan successfully saved."));
            QVERIFY(roads::Road::click(plan, QStringLiteral("cmdSave")));
            QCOMPARE(m_road->boxes().pending(), 0);
            QVERIFY(roads::Road::click(plan, QStringLiteral("cmdClose")));
        });
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdNextPatient_12")));
        // QTRY keeps polling until every scripted dialog has been seen.
        QTRY_COMPARE(modals.pending(), 0);
        QCOMPARE(kept, QStringLiteral("HCP02"));
        QCOMPARE(taken, QStringLiteral("HCP03|Minimal handling; kangaroo care."));
        // The database now holds the plan taken in the dialog.
        QCOMPARE(savedPlan(), QStringLiteral("HCP03"));
    }
};

NURSERY_TEST(HomeCarePlanRoad)
#include "HomeCarePlanRoad.moc"
