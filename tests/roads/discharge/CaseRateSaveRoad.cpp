/*
 * Saves 126012's case-rate order after doctors' fees are typed into two fee grids. The setup turns
 * diagnosis coding and the order's Save button on, and puts the notice in status 'S'. Fee cells
 * are edited through a line editor that the grid shows over the clicked cell: editCell clicks the
 * cell, checks that the editor is up on that row and hands it back. All the typing happens in the
 * order's modal handler, which is queued before the chart button opens the order. The stored fees
 * and the notice status are read from the database afterwards.
 */
#include "chart/frmFinal.h"
#include "discharge/caserate/CaseRateLookups.h"
#include "discharge/caserate/frmHBPSCaseRate.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "roads/RoadTest.h"
#include "support/TestRegistry.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// A hospital that codes its diagnoses: on Baby RAMIREZ's (126012) preliminary case-rate order
// the nurse types the doctors' fees into their grids and saves the order as it stands.
class CaseRateSaveRoad : public roads::RoadTest {
    Q_OBJECT
public:
    CaseRateSaveRoad()
        : roads::RoadTest([](db::Connection &c) {
              c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET UseICDNurseDischarge = 1, EnableSaveButtonDischargeOrder = 1"));
              // Status 'S' is the one the final check expects the save to leave unchanged.
              c.Execute(QStringLiteral("UPDATE STATION.tbNurseDischargeNotice SET RecordStatus = 'S' WHERE IDNum = '126012'"));
          })
    {
    }

private:
    // The fee grid's cell (row, key) clicked: its editor over it, or nullptr (test failed).
    static QLineEdit *editCell(ui::FlexGrid &grid, QLineEdit &editor, int row, const char *key)
    {
        // The column is looked up by key in the fee column table, so the clicks follow the grid's
        // layout and not a fixed index.
        roads::Road::clickCell(grid, row, doctorFeeColumns().col(key));
        // Both checks are needed: the editor could still be visible from an earlier cell, so the
        // grid's current row must also be the one clicked.
        if (!editor.isVisible() || grid.Row() != row) {
            // qFail records the failure but cannot return from the caller, so nullptr is returned
            // and the caller stops on its own QVERIFY.
            QTest::qFail(qPrintable(QStringLiteral("no editor over %1's %2 of row %3").arg(grid.objectName(), QLatin1String(key)).arg(row)),
                         __FILE__, __LINE__);
            return nullptr;
        }
        return &editor;
    }

private slots:
    // Another doctor by code (a code the master lacks refused in words, a letter in the amount
    // refused in words and typed again), the first case rate's doctor's fee, Save signed for:
    // the fees are stored.
    void feesTypedThenSaved()
    {
        frmFinal *chart = m_road->openChart(QStringLiteral("126012"));
        QVERIFY(chart);
        const ui::ColumnTable &fees = doctorFeeColumns();
        QString other, otherAmount;
        m_road->modals().expect("frmHBPSCaseRate", [&](QDialog &d) {
            auto &f = static_cast<frmHBPSCaseRate &>(d);
            QTRY_VERIFY(f.isActiveWindow());
            ui::FlexGrid &pf = *f.mshflxPF;
            int row = 1;
            // Walks down to the first row whose ID is blank, stopping at the last row. For
            // example, with four rows and rows 1 and 2 filled, row ends at 3.
            while (row < pf.Rows() - 1 && !fees.text(pf, row, "ID").trimmed().isEmpty())
                ++row;
            QLineEdit *editor = editCell(pf, *f.txtEntry, row, "ID");
            QVERIFY(editor);
            // "x99" is not a doctor in the master, and the refusal box is queued before Return is
            // pressed.
            QTest::keyClicks(editor, QStringLiteral("x99"));
            m_road->boxes().ok(QStringLiteral("You have entered an invalid doctor code."));
            QTest::keyClick(editor, Qt::Key_Return);
            QCOMPARE(m_road->boxes().pending(), 0);
            // The refused code leaves the Name cell empty.
            QVERIFY(fees.text(pf, row, "Name").isEmpty());
            // The cell is clicked again in case the refusal took the editor away.
            editor = editCell(pf, *f.txtEntry, row, "ID");
            QVERIFY(editor);
            // Ctrl+A selects the leftover "x99" so that the new code replaces it.
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(editor, QStringLiteral("d003"));
            QTest::keyClick(editor, Qt::Key_Return);
            other = fees.text(pf, row, "Name");
            // An accepted code moves the editor on to the Amount column of the same row.
            QCOMPARE(pf.Col(), fees.col("Amount"));
            QTest::keyClicks(editor, QStringLiteral("1a500"));
            // The box quotes the entry upper-cased: "1a500" typed comes back as "1A500".
            m_road->boxes().ok(QStringLiteral("1A500 is not an amount."));
            QTest::keyClick(editor, Qt::Key_Return);
            QCOMPARE(m_road->boxes().pending(), 0);
            QCOMPARE(editor->selectedText(), QStringLiteral("1A500")); // kept, selected for its correction
            // Typing over the selected text replaces it, so the cell receives 1500.
            QTest::keyClicks(editor, QStringLiteral("1500"));
            QTest::keyClick(editor, Qt::Key_Return);
            // Read back formatted, as "1,500".
            otherAmount = fees.text(pf, row, "Amount");

            ui::FlexGrid &first = *f.flxCaseRate1Dr;
            // Row 1 of the first case rate's doctor grid is the attending doctor, D001, whose
            // amount is then changed.
            QCOMPARE(fees.text(first, 1, "ID"), QStringLiteral("D001"));
            editor = editCell(first, *f.txtCase1Dr, 1, "Amount");
            QVERIFY(editor);
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(editor, QStringLiteral("9000"));
            QTest::keyClick(editor, Qt::Key_Return);
            // The 9000 typed is shown with a thousands separator.
            QCOMPARE(fees.text(first, 1, "Amount"), QStringLiteral("9,000"));

            // Save asks for a sign-in and then shows a message window. Both are queued before
            // Command1_0 is clicked.
            m_road->modals().expect("frmTransaction_UserValidation", roads::Road::signIn());
            m_road->modals().expect("frmCustomMessage", [](QDialog &message) { QVERIFY(roads::Road::click(message, QStringLiteral("Command1"))); });
            QVERIFY(roads::Road::click(f, QStringLiteral("Command1_0")));
        });
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdNextPatient_6")));
        QTRY_COMPARE(m_road->modals().pending(), 0);
        QVERIFY2(!other.isEmpty(), "the doctor's code named no doctor");
        QCOMPARE(otherAmount, QStringLiteral("1,500"));
        db::Connection &c = m_road->conn();
        // Only D001 and D003 are selected, ordered by ID, so row 0 is the first case rate's fee
        // and row 1 is the other doctor's fee.
        const db::Recordset saved =
            c.Query(QStringLiteral("SELECT DOCTORID, PF FROM STATION.TBNURSEPROFFEES WHERE IDNUM = '126012' AND DOCTORID IN ('D001', 'D003') "
                                   "ORDER BY DOCTORID"));
        QCOMPARE(saved.rows().size(), 2);
        QCOMPARE(saved.rows()[0][1].toDouble(), 9000.0);
        QCOMPARE(saved.rows()[1][1].toDouble(), 1500.0);
        // Save leaves RecordStatus at 'S', whereas the send in CaseRateSendRoad turns it to 'F'.
        QCOMPARE(c.Query(QStringLiteral("SELECT RecordStatus FROM STATION.tbNurseDischargeNotice WHERE IDNum = '126012'"))[0].text(),
                 QStringLiteral("S"));
    }
};

NURSERY_TEST(CaseRateSaveRoad)
#include "CaseRateSaveRoad.moc"
