/*
 * Checks that the newer discharge medication sheet opens correctly from two places: a chart's
 * button and the main window's alert, each landing on a different tab. Before each click, a
 * handler is registered for the expected modal dialog. The handler checks the sheet's tabs and
 * fields, then closes it. After the click, the test waits until no expected dialog is still
 * pending.
 */
#include "chart/frmFinal.h"
#include "records/HomeCarePlanTab.h"
#include "records/sheetnew/frmDCRInstructionMedicationSheetNew.h"
#include "roads/RoadTest.h"
#include "server/Rows.h"
#include "shell/mdiOrMenu.h"
#include "shell/polls/NoticePolls.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

// With the hospital on the newer discharge sheet, the nurse opens it from the chart and from
// the main window's alert.
class NewerSheetRoad : public roads::RoadTest {
    Q_OBJECT
public:
    NewerSheetRoad()
        : RoadTest([](db::Connection &c) {
              // The lambda given to RoadTest inserts a nurse setup row whose value and status are
              // both 1 for the NewDischargeMedication field.
              server::insertRow(c, "STATION.tbNurseSetup", {{"Field", QStringLiteral("NewDischargeMedication")}, {"value", "1"}, {"status", "1"}});
          })
    {
    }

private slots:
    void chartButtonShowsTheBabysSheet()
    {
        frmFinal *chart = m_road->openChart(QStringLiteral("126014"));
        QVERIFY(chart);
        // The expectation must be registered before the click that opens the modal sheet, since
        // the handler runs inside the dialog.
        m_road->modals().expect("frmDCRInstructionMedicationSheetNew", [](QDialog &d) {
            auto &f = static_cast<frmDCRInstructionMedicationSheetNew &>(d);
            // Opened from a chart, the sheet lands on tab 1, and tab 0 (the list) is disabled.
            QCOMPARE(f.tabDcr->currentIndex(), 1);
            QVERIFY(!f.tabDcr->isTabEnabled(0));
            QCOMPARE(f.txtIDnum->text(), QStringLiteral("126014"));
            QCOMPARE(f.plan->txtAdmNum->text(), QStringLiteral("126014"));
            QVERIFY(!f.txtDCRInstructions->toPlainText().isEmpty());
            QCOMPARE(f.plan->txtTreatments->toPlainText(), QStringLiteral("Continue home phototherapy as instructed."));
            QTest::mouseClick(f.lblExit[frmDCRInstructionMedicationSheetNew::Close], Qt::LeftButton);
        });
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdNextPatient_12")));
        // Pending returns to 0 only once the expected dialog has come and its handler has run.
        QTRY_COMPARE(m_road->modals().pending(), 0);
    }

    void alertButtonOpensTheList()
    {
        auto *button = m_road->main().findChild<QToolButton *>(QStringLiteral("cmdDCRInstructionsMedicationSheet"));
        QVERIFY(button);
        // The notice button only becomes visible after its poll runs, so the wait allows up to 15
        // seconds.
        QTRY_VERIFY_WITH_TIMEOUT(m_road->main().polls->shown(button)->isVisible(), 15000);
        m_road->modals().expect("frmDCRInstructionMedicationSheetNew", [](QDialog &d) {
            auto &f = static_cast<frmDCRInstructionMedicationSheetNew &>(d);
            QCOMPARE(f.tabDcr->currentIndex(), 0);
            // Opened from the alert, the sheet starts on the list, and tab 1 stays disabled until
            // a row is chosen.
            QVERIFY(!f.tabDcr->isTabEnabled(1));
            const int row = roads::Road::findRow(*f.mshFlexDcrList, QStringLiteral("126018"));
            QVERIFY(row > 0);
            // Double-clicking column 3 of the admission's row switches the sheet to tab 1 for that
            // admission.
            roads::Road::doubleClick(*f.mshFlexDcrList, row, 3);
            QCOMPARE(f.tabDcr->currentIndex(), 1);
            QCOMPARE(f.txtIDnum->text(), QStringLiteral("126018"));
            // Clicking this legend image closes the sheet, which the next check confirms.
            QTest::mouseClick(f.imgLegend_1, Qt::LeftButton);
            QVERIFY(!f.isVisible());
        });
        QVERIFY(m_road->notice(*button));
        QTRY_COMPARE(m_road->modals().pending(), 0);
    }
};

NURSERY_TEST(NewerSheetRoad)
#include "NewerSheetRoad.moc"
