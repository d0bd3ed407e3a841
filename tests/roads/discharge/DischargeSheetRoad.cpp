/*
 * Tests the discharge instruction and medication sheet, opened from the chart's button 12 and from
 * the main window's polled alert button. The first slot adds a phrase to the stored instructions
 * and saves them. The save goes through a sign-in, a success box and a report viewer closed with
 * Escape, and the test then compares the text the window reloads with the database row. The second
 * slot waits for the alert to show and checks that the sheet opens on the loaded chart's patient,
 * with tab 0 hidden and tab 2 disabled. The expectations for the save are queued inside the
 * sheet's handler, just before the click that raises them.
 */
#include "chart/frmFinal.h"
#include "records/HomeCarePlanTab.h"
#include "records/frmDCRInstructionMedicationSheet.h"
#include "roads/RoadTest.h"
#include "shell/mdiOrMenu.h"
#include "shell/NoticePolls.h"
#include "support/TestRegistry.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

// The nurse writes a baby's discharge instructions from the chart and from the main window's
// alert.
class DischargeSheetRoad : public roads::RoadTest {
    Q_OBJECT

    QString instructionsOf(const QString &idNum)
    {
        // Reads the first column of the first row that the query returns.
        return m_road->conn()
            .Query(QStringLiteral("SELECT Instructions FROM STATION.tbNurseDischargeSheet WHERE IDNum = ?"), {idNum})[0]
            .text();
    }

private slots:
    void chartButtonLoadsTheSheetAndASaveWritesIt()
    {
        frmFinal *chart = m_road->openChart(QStringLiteral("126014"));
        QVERIFY(chart);
        // This is the stored text plus the phrase. The handler moves the caret to the end before
        // typing, so the saved value must equal exactly this.
        const QString typed = instructionsOf(QStringLiteral("126014")) + QStringLiteral(" Keep the baby warm.");
        m_road->modals().expect("frmDCRInstructionMedicationSheet", [this, typed](QDialog &d) {
            auto &f = static_cast<frmDCRInstructionMedicationSheet &>(d);
            QCOMPARE(f.tabDcr->currentIndex(), 1);
            QCOMPARE(f.txtIDnum->text(), QStringLiteral("126014"));
            QCOMPARE(f.lblPatient->text(), frmFinal::instance().txtPatient->text());
            QCOMPARE(f.plan->txtTreatments->toPlainText(), QStringLiteral("Continue home phototherapy as instructed."));
            f.txtDCRInstructions->setFocus();
            // In a QTextEdit, Ctrl+End puts the caret after the last character, so the typed
            // phrase is appended rather than inserted.
            QTest::keyClick(f.txtDCRInstructions, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(f.txtDCRInstructions, QStringLiteral(" Keep the baby warm."));
            m_road->modals().expect("frmTransaction_UserValidation", roads::Road::signIn());
            m_road->boxes().ok(QStringLiteral("Discharge Instructions and Medications successfully saved."));
            // The report viewer follows the save. Its handler closes it with Escape so that the
            // sheet regains control.
            m_road->modals().expect("frmReportMedicationsheet", [](QDialog &viewer) {
                QVERIFY(viewer.isVisible());
                QTest::keyClick(&viewer, Qt::Key_Escape);
            });
            // lblExit_1 saves. All three expectations queued above must be used by the time the
            // click returns.
            QTest::mouseClick(f.lblExit_1, Qt::LeftButton);
            QCOMPARE(m_road->modals().pending(), 0);
            QCOMPARE(f.txtDCRInstructions->toPlainText(), typed); // read again after the save
            // lblExit_0 closes the sheet, which ends the outer handler.
            QTest::mouseClick(f.lblExit_0, Qt::LeftButton);
        });
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdNextPatient_12")));
        QTRY_COMPARE(m_road->modals().pending(), 0);
        QCOMPARE(instructionsOf(QStringLiteral("126014")), typed);
    }

    void alertButtonOpensTheSheetOfTheChartWithoutItsPlan()
    {
        // The alert is looked up by object name on the main window.
        auto *button = m_road->main().findChild<QToolButton *>(QStringLiteral("cmdDCRInstructionsMedicationSheet"));
        QVERIFY(button);
        // The polls may take up to 60 seconds to show the alert; polls->shown gives the widget
        // that is checked for visibility.
        QTRY_VERIFY_WITH_TIMEOUT(m_road->main().polls->shown(button)->isVisible(), 60000);
        m_road->modals().expect("frmDCRInstructionMedicationSheet", [](QDialog &d) {
            auto &f = static_cast<frmDCRInstructionMedicationSheet &>(d);
            QVERIFY(!f.tabDcr->isTabVisible(0));
            QCOMPARE(f.tabDcr->currentIndex(), 1);
            QVERIFY(!f.tabDcr->isTabEnabled(2));
            QCOMPARE(f.txtIDnum->text(), frmFinal::instance().txtId->text());
            QTest::mouseClick(f.lblExit_0, Qt::LeftButton);
            QVERIFY(!f.isVisible());
        });
        // notice presses the alert; the sheet's handler then runs on the patient of the chart that
        // is already loaded.
        QVERIFY(m_road->notice(*button));
        QTRY_COMPARE(m_road->modals().pending(), 0);
    }
};

NURSERY_TEST(DischargeSheetRoad)
#include "DischargeSheetRoad.moc"
