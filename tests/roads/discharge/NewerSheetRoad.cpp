/*
 * Tests the newer discharge sheet, which the constructor switches on by inserting a nurse setup
 * row. The sheet is opened in two ways: from the chart button for 126014, and from the main
 * window's alert list for 126018. The helpers move between the sheet's inner tabs, fill the
 * medicines grid cell by cell, and read the saved medicines back in entry order. Each slot scripts
 * the form and its sign-in, boxes and report viewer before the click that opens them, then checks
 * the database after the form has closed.
 */
#include "chart/frmFinal.h"
#include "records/HomeCarePlanTab.h"
#include "platform/ui/FlexGrid.h"
#include "records/sheetnew/DischargeDrugGrid.h"
#include "records/sheetnew/frmDCRInstructionMedicationSheetNew.h"
#include "roads/RoadTest.h"
#include "server/Rows.h"
#include "shell/mdiOrMenu.h"
#include "shell/NoticePolls.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QDir>
#include <QTabBar>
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

    // The medicines tab picked with the mouse, then each text typed into the next cell.
    static void typeMedicines(frmDCRInstructionMedicationSheetNew &f, const QStringList &cells)
    {
        // Inner tab 1 holds the medicines grid.
        QTabBar *tabs = f.SSTab2->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        // Each Return moves the grid's editor to the next cell. An empty text is just a Return,
        // which passes a cell without filling it.
        for (const QString &text : cells) {
            // The failure message names the text that had no visible editor.
            QVERIFY2(f.drugs->txtEntry->isVisible(), qPrintable(text));
            QTest::keyClicks(f.drugs->txtEntry, text);
            QTest::keyClick(f.drugs->txtEntry, Qt::Key_Return);
        }
    }

    static void typeInstructions(frmDCRInstructionMedicationSheetNew &f, const QString &text)
    {
        QTabBar *tabs = f.SSTab2->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        // Focus is set first so the keys reach the instructions box.
        f.txtDCRInstructions->setFocus();
        // Ctrl+End moves the cursor to the end, so the text is added after the instructions
        // already on the sheet instead of replacing them.
        QTest::keyClick(f.txtDCRInstructions, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(f.txtDCRInstructions, text);
    }

    QStringList medicinesOf(const QString &idNum)
    {
        QStringList out;
        // ORDER BY MedID returns the drugs in the order they were entered, which makes a
        // QStringList comparison possible.
        const db::Recordset rs = m_road->conn().Query(
            QStringLiteral("SELECT Drug FROM STATION.tbNurseDischargeMedications WHERE IDNum = ? ORDER BY MedID"), {idNum});
        for (const QVariantList &r : rs.rows())
            out << r.value(0).toString();
        return out;
    }

public:
    NewerSheetRoad()
        : RoadTest([](db::Connection &c) {
              // Sets NewDischargeMedication to 1, which makes the chart and the alert open the
              // newer sheet.
              server::insertRow(c, "STATION.tbNurseSetup", {{"Field", QStringLiteral("NewDischargeMedication")}, {"value", "1"}, {"status", "1"}});
          })
    {
    }

private slots:
    void chartButtonShowsTheBabysSheet()
    {
        frmFinal *chart = m_road->openChart(QStringLiteral("126014"));
        QVERIFY(chart);
        m_road->modals().expect("frmDCRInstructionMedicationSheetNew", [](QDialog &d) {
            auto &f = static_cast<frmDCRInstructionMedicationSheetNew &>(d);
            // Opened from the chart, the sheet goes straight to the baby's tab 1, and tab 0 (the
            // list) is disabled.
            QCOMPARE(f.tabDcr->currentIndex(), 1);
            QVERIFY(!f.tabDcr->isTabEnabled(0));
            QCOMPARE(f.txtIDnum->text(), QStringLiteral("126014"));
            QCOMPARE(f.plan->txtAdmNum->text(), QStringLiteral("126014"));
            QVERIFY(!f.txtDCRInstructions->toPlainText().isEmpty());
            // The plan tab is loaded with the baby's saved treatments.
            QCOMPARE(f.plan->txtTreatments->toPlainText(), QStringLiteral("Continue home phototherapy as instructed."));
            // lblExit is indexed by the form's exit enum; Close leaves without saving.
            QTest::mouseClick(f.lblExit[frmDCRInstructionMedicationSheetNew::Close], Qt::LeftButton);
        });
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdNextPatient_12")));
        QTRY_COMPARE(m_road->modals().pending(), 0);
    }

    void twoMedicinesSavedAsADraft()
    {
        frmFinal *chart = m_road->openChart(QStringLiteral("126014"));
        QVERIFY(chart);
        m_road->modals().expect("frmDCRInstructionMedicationSheetNew", [this](QDialog &d) {
            auto &f = static_cast<frmDCRInstructionMedicationSheetNew &>(d);
            // Seven texts fill the first drug's row, the last one empty, so the eighth starts row
            // 2.
            typeMedicines(f, {"PARACETAMOL DROPS", "0.6 ML", "Q6H", "3 DAYS", "6", "12", "", "MULTIVITAMIN DROPS"});
            // Column 0 of row 2 numbers it "2", which confirms that the second drug went into a
            // new row.
            QCOMPARE(f.drugs->grdDrugs->TextMatrix(2, 0), QStringLiteral("2"));
            m_road->modals().expect("frmTransaction_UserValidation", roads::Road::signIn());
            // Saving as a draft asks for a sign-in and then confirms with this box.
            m_road->boxes().ok(QStringLiteral("Discharge Instructions and Medications successfully saved."));
            QTest::mouseClick(f.lblExit[frmDCRInstructionMedicationSheetNew::SaveAsDraft], Qt::LeftButton);
            QVERIFY(!f.isVisible());
        });
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdNextPatient_12")));
        QTRY_COMPARE(m_road->modals().pending(), 0);
        // Only the drug names are compared: two rows, in the order they were typed.
        QCOMPARE(medicinesOf(QStringLiteral("126014")), QStringList({"PARACETAMOL DROPS", "MULTIVITAMIN DROPS"}));
    }

    void sheetFromTheListPrintsAndReturnsToTheList()
    {
        auto *button = m_road->main().findChild<QToolButton *>(QStringLiteral("cmdDCRInstructionsMedicationSheet"));
        QVERIFY(button);
        // Waits up to 60 s for the notice poll to show the alert button.
        QTRY_VERIFY_WITH_TIMEOUT(m_road->main().polls->shown(button)->isVisible(), 60000);
        // Captured by value because the handlers run later, inside the modal loop.
        const QDir prints(m_road->printDir());
        m_road->modals().expect("frmDCRInstructionMedicationSheetNew", [this, prints](QDialog &d) {
            auto &f = static_cast<frmDCRInstructionMedicationSheetNew &>(d);
            // findRow gives a row number above 0 when the ID is listed.
            const int row = roads::Road::findRow(*f.mshFlexDcrList, QStringLiteral("126018"));
            QVERIFY(row > 0);
            // A double-click on column 3 of the baby's row opens her sheet.
            roads::Road::doubleClick(*f.mshFlexDcrList, row, 3);
            typeInstructions(f, QStringLiteral("Feed every 3 hours."));
            typeMedicines(f, {"ZINC DROPS", "1 ML", "OD", "7 DAYS", "8", "", ""});
            m_road->modals().expect("frmTransaction_UserValidation", roads::Road::signIn());
            m_road->boxes().ok(QStringLiteral("Discharge Instructions and Medications successfully saved."));
            // The report viewer opens after the save. Its Print button writes exactly one PDF to
            // the print folder.
            m_road->modals().expect("frmReportMedicationsheet", [prints](QDialog &viewer) {
                QVERIFY(viewer.isVisible());
                QVERIFY(roads::Road::click(viewer, QStringLiteral("btnPrint")));
                QTRY_COMPARE(prints.entryList({QStringLiteral("*.pdf")}, QDir::Files).size(), 1);
                // Escape closes the viewer and hands control back to the sheet.
                QTest::keyClick(&viewer, Qt::Key_Escape);
            });
            QTest::mouseClick(f.lblExit[frmDCRInstructionMedicationSheetNew::SaveAndPrint], Qt::LeftButton);
            // Zero pending confirms that the sign-in and the viewer both appeared.
            QCOMPARE(m_road->modals().pending(), 0);
            // After Save and Print, the sheet goes back to the list on tab 0 and disables the
            // baby's tab.
            QCOMPARE(f.tabDcr->currentIndex(), 0);
            QVERIFY(!f.tabDcr->isTabEnabled(1));
            // This legend label closes the form.
            QTest::mouseClick(f.imgLegend_1, Qt::LeftButton);
        });
        // Opens the sheet through the alert button that the poll showed.
        QVERIFY(m_road->notice(*button));
        QTRY_COMPARE(m_road->modals().pending(), 0);
        // 126018 has only the one drug that was typed.
        QCOMPARE(medicinesOf(QStringLiteral("126018")), QStringList({"ZINC DROPS"}));
    }

    void alertButtonOpensTheList()
    {
        auto *button = m_road->main().findChild<QToolButton *>(QStringLiteral("cmdDCRInstructionsMedicationSheet"));
        QVERIFY(button);
        QTRY_VERIFY_WITH_TIMEOUT(m_road->main().polls->shown(button)->isVisible(), 60000);
        m_road->modals().expect("frmDCRInstructionMedicationSheetNew", [](QDialog &d) {
            auto &f = static_cast<frmDCRInstructionMedicationSheetNew &>(d);
            // From the alert, the sheet opens on the list, and the baby's tab stays disabled until
            // a row is chosen.
            QCOMPARE(f.tabDcr->currentIndex(), 0);
            QVERIFY(!f.tabDcr->isTabEnabled(1));
            const int row = roads::Road::findRow(*f.mshFlexDcrList, QStringLiteral("126018"));
            QVERIFY(row > 0);
            roads::Road::doubleClick(*f.mshFlexDcrList, row, 3);
            // The double-click moves to tab 1, loaded for 126018.
            QCOMPARE(f.tabDcr->currentIndex(), 1);
            QCOMPARE(f.txtIDnum->text(), QStringLiteral("126018"));
            QTest::mouseClick(f.imgLegend_1, Qt::LeftButton);
            QVERIFY(!f.isVisible());
        });
        QVERIFY(m_road->notice(*button));
        QTRY_COMPARE(m_road->modals().pending(), 0);
    }
};

NURSERY_TEST(NewerSheetRoad)
#include "NewerSheetRoad.moc"
