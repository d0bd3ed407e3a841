/*
 * Qt Test cases for the cash assessment window. Each case opens the window through a CashWard
 * fixture, drives it with clicks and keys, then checks grid cells, editor visibility and button
 * state. Each data-driven case pairs a _data slot that adds columns and rows with a slot that
 * fetches the same columns by name. MessageScript is told about every expected message box before
 * the action that raises it, and verifyDone then confirms each one appeared. cleanup unloads the
 * window after every case, so each case starts with none loaded.
 */
#include "billing/cash/CashFixture.h"
#include "billing/cash/frmCashAssessment.h"
#include "platform/db/Procedures.h"
#include "platform/ui/FlexGrid.h"
#include "server/procedures/billing/ReceivableProcedures.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/ListView.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>

using billingtest::ChargeWard;
using testsupport::MessageScript;

using cashtest::CashWard;
using cashtest::row;

class CashAssessmentTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls cleanup after each test function. A window left open by a failed QCOMPARE
    // therefore cannot carry over into the next case.
    void cleanup() { frmCashAssessment::unload(); }

    // What a second hand-over does to the window.
    void handOver_data()
    {
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QString>("shownId");
        QTest::addColumn<bool>("refused");
        // Worked rows: the window holds 126001. Handing over 126002 while a row is typed is
        // refused with a box, ShowCashAssessment returns null and the id stays 126001. With an
        // empty grid, 126002 takes the window over.
        QTest::newRow("same admission") << "126001" << true << "126001" << false;
        QTest::newRow("another, rows typed") << "126002" << true << "126001" << true;
        QTest::newRow("another, empty grid") << "126002" << false << "126002" << false;
    }
    void handOver()
    {
        QFETCH(QString, second);
        QFETCH(bool, typed);
        QFETCH(QString, shownId);
        QFETCH(bool, refused);
        CashWard w;
        frmCashAssessment &f = w.open();
        // A typed line in row 1 gives the window unsaved entries, which is what makes a hand-over
        // of another admission refused.
        if (typed)
            row(f, 1, "NU", "NURSING CARE");
        MessageScript boxes;
        // The box is scripted only for the refused row. Its text names the baby already in the
        // window, not the one being handed over.
        if (refused)
            boxes.ok(QStringLiteral("Cash Assessment Entry is still open for DELA CRUZ, BABY BOY. Please save or exit it first."));
        ChargeWindowSetup next = CashWard::setup(second, QStringLiteral("H2"), QStringLiteral("BAUTISTA, BABY GIRL"));
        next.membership = QStringLiteral("MEMBER");
        QWidget *shown = ShowCashAssessment(next);
        boxes.verifyDone();
        QCOMPARE(shown == nullptr, refused);
        QCOMPARE(f.txtId->text(), shownId);
        QCOMPARE(f.lvwDepartments->Count(), 3);
        // The typed row survives only when the window still holds 126001. In the "same admission"
        // row, typed is true and shownId is 126001, so row 1 still has data.
        QCOMPARE(f.EntryRowHasData(1), typed && shownId == QLatin1String("126001"));
        // the CDF is the window's own baby's: H1 has some, H2 none
        QCOMPARE(f.cmdCDF->isEnabled(), shownId == QLatin1String("126001"));
        // the slip values are those handed over with the admission the window holds
        QCOMPARE(f.setup().membership, shownId == second && !refused && second != QLatin1String("126001") ? QStringLiteral("MEMBER") : QString());
    }

    // The CDF is computed for the window's admission, not the ward list's baby.
    void cdfOfTheWindowsOwnBaby()
    {
        CashWard w;
        // The globals name an admission other than 126001, the one the fixture opens. The button
        // must still follow the opened admission.
        gCurrentIdNum = QStringLiteral("126009");
        gCurrentHospNum = QStringLiteral("H9");
        QVERIFY(w.open().cmdCDF->isEnabled());
    }

    // Where the editor opens: never on the description, amount or hidden columns; the unit
    // price for doctors' fees, fixed-rate "N" lines and an editable-price setting only.
    void editableCells_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("fixedRate");
        QTest::addColumn<bool>("allowEdit");
        QTest::addColumn<bool>("shown");
        QTest::newRow("department") << 1 << "NU" << "CARE" << "" << false << true;
        QTest::newRow("item") << 2 << "NU" << "CARE" << "" << false << true;
        QTest::newRow("item, no department") << 2 << "" << "" << "" << false << false;
        QTest::newRow("description") << 3 << "NU" << "CARE" << "" << false << false;
        QTest::newRow("quantity") << 4 << "NU" << "CARE" << "" << false << true;
        QTest::newRow("quantity, no description") << 4 << "NU" << "" << "" << false << false;
        QTest::newRow("price, service") << 5 << "NU" << "CARE" << "Y" << false << false;
        QTest::newRow("price, doctor") << 5 << "DR" << "SANTOS" << "" << false << true;
        QTest::newRow("price, not fixed") << 5 << "NU" << "CARE" << "N" << false << true;
        QTest::newRow("price, editable setting") << 5 << "NU" << "CARE" << "Y" << true << true;
        QTest::newRow("price, no description") << 5 << "DR" << "" << "" << false << false;
        QTest::newRow("amount") << 6 << "DR" << "SANTOS" << "" << true << false;
        QTest::newRow("hidden location") << 7 << "NU" << "CARE" << "" << false << false;
        QTest::newRow("fixed-rate flag") << 15 << "NU" << "CARE" << "N" << false << false;
    }
    void editableCells()
    {
        QFETCH(int, col);
        QFETCH(QString, dept);
        QFETCH(QString, description);
        QFETCH(QString, fixedRate);
        QFETCH(bool, allowEdit);
        QFETCH(bool, shown);
        CashWard w;
        // The flag becomes isAllowEditAmount 1 or 0. The "price, editable setting" row relies on
        // it to open a fixed-rate "Y" price that would otherwise stay closed.
        w.hospital("isAllowEditAmount", allowEdit ? 1 : 0);
        frmCashAssessment &f = w.open();
        // The byte arrays are named locals so that the pointers from constData stay valid while
        // row reads them.
        const QByteArray d = dept.toLatin1(), s = description.toLatin1(), r = fixedRate.toLatin1();
        row(f, 1, d.constData(), s.constData(), r.constData());
        // Go moves to the cell under test. The editor should be visible exactly when that cell
        // accepts editing.
        f.entry().Go(1, col);
        QCOMPARE(!f.txtEntry->isHidden(), shown);
    }

    // Leaving a complete row adds the next one within AssessmentMaxItems (0: no limit), and
    // never from a hidden column.
    void rowLimit_data()
    {
        QTest::addColumn<int>("maxItems");
        QTest::addColumn<int>("leaveCol");
        QTest::addColumn<int>("rows");
        // Worked rows: with no limit or a limit of 5, leaving complete row 1 adds row 2, giving 3
        // grid rows counting the header. A limit of 1, or leaving from hidden column 9, keeps 2.
        QTest::newRow("no limit") << 0 << 1 << 3;
        QTest::newRow("one item") << 1 << 1 << 2;
        QTest::newRow("five items") << 5 << 1 << 3;
        QTest::newRow("from a hidden column") << 0 << 9 << 2;
    }
    void rowLimit()
    {
        QFETCH(int, maxItems);
        QFETCH(int, leaveCol);
        QFETCH(int, rows);
        CashWard w;
        // The limit is written to the settings table before the window opens.
        w.conn().Execute(QStringLiteral("UPDATE STATION.tbNursing_Settings SET AssessmentMaxItems = ?"), {maxItems});
        frmCashAssessment &f = w.open();
        row(f, 1, "NU", "CARE");
        f.mshflexEntry->setRow(1);
        f.mshflexEntry->setCol(leaveCol);
        // the nurse clicks the quantity: the cell is left
        QWidget *viewport = f.mshflexEntry->view()->viewport();
        // QTest::mouseClick takes a position in the receiving widget, so the cell centre is mapped
        // from grid to viewport coordinates. Clicking column 4 is what leaves the current cell.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, viewport->mapFrom(f.mshflexEntry, f.mshflexEntry->cellRect(1, 4).center()));
        QCOMPARE(f.mshflexEntry->Col(), 4);
        QCOMPARE(f.mshflexEntry->Rows(), rows);
    }

    // F3 blanks row 1, its number too; on row 3 of 4 the row goes and the next new row is
    // numbered 4 again.
    void f3()
    {
        CashWard w;
        frmCashAssessment &f = w.open();
        for (int r = 1; r <= 3; ++r)
            row(f, r, "NU", r == 1 ? "CARE" : r == 2 ? "BATH" : "FEED");
        // Row 4 is prepared by hand, numbered with a leading blank and with the counter at 4, so
        // the grid looks as if four rows had been numbered.
        f.mshflexEntry->setRows(5);
        f.mshflexEntry->setTextMatrix(4, 0, QStringLiteral(" 4"));
        f.entry().setRowCounter(4);
        // F3 on row 3 of 4 removes the row. Row 4 moves up keeping its " 4" label, and the line
        // counter drops to 3.
        f.entry().Go(3, 1);
        QTest::keyClick(f.txtEntry, Qt::Key_F3);
        QCOMPARE(billingtest::entryColumn(*f.mshflexEntry, 0), (QStringList{" 1", " 2", " 4"}));
        QCOMPARE(f.EntryLineCounter(), 3);
        row(f, 3, "NU", "FEED");
        // After row 3 is refilled, appending after it labels the new row " 4" again, from the
        // counter rather than from the moved row.
        f.AppendEntryRow(3);
        QCOMPARE(f.mshflexEntry->TextMatrix(4, 0), QStringLiteral(" 4"));
        f.entry().Go(1, 1);
        // F3 on row 1 blanks the row, its number included, instead of removing it. The cursor then
        // lands on the grid's last row at column 1.
        QTest::keyClick(f.txtEntry, Qt::Key_F3);
        QCOMPARE(f.mshflexEntry->TextMatrix(1, 0), QString());
        QVERIFY(!f.EntryRowHasData(1));
        QCOMPARE(std::pair(f.mshflexEntry->Row(), f.mshflexEntry->Col()), std::pair(f.mshflexEntry->Rows() - 1, 1));
    }

    // Quantity and price take what is typed (weighed at Enter); other columns come back in
    // capitals; an apostrophe stays as typed.
    void editorKeys_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("quantity 1.5") << 4 << "1.5" << "1.5";
        QTest::newRow("quantity 3/4") << 4 << "3/4" << "3/4";
        QTest::newRow("quantity letters, minus") << 4 << "-2a'" << "-2a'";
        QTest::newRow("price") << 5 << "12x.50" << "12x.50";
        QTest::newRow("department") << 1 << "n'u" << "N'U";
    }
    void editorKeys()
    {
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        CashWard w;
        w.hospital("isAllowEditAmount", 1);
        frmCashAssessment &f = w.open();
        row(f, 1, "NU", "CARE");
        f.entry().Go(1, col);
        // Clearing the editor makes the typed keys replace the text Go loaded from the cell.
        f.txtEntry->clear();
        QTest::keyClicks(f.txtEntry, typed);
        // Each character goes through the editor's key handling. "n'u" becomes "N'U", while
        // quantity and price keep letters, slashes and minus signs, which are only weighed at
        // Enter.
        QCOMPARE(f.txtEntry->text(), kept);
    }

    // The list: none saved → the notice and a disabled list; saved ones → row 1 current and
    // "Revoke" shown.
    void assessmentList()
    {
        CashWard w;
        frmCashAssessment &f = w.open();
        // Before any list load, the notice is visible and the list is disabled.
        QVERIFY(!f.txtMessage->isHidden());
        QVERIFY(!f.MSHFlexList->isEnabled());
        // Two NU assessments for 126001 are inserted after the window opens, plus an LB one for
        // the same admission.
        for (const char *ref : {"NU000001", "NU000002"})
            server::insertRow(w.conn(), "BILLING.tbCashAssessment",
                              {{"RefNum", ref}, {"IDNum", "126001"}, {"AssessType", "NU"}, {"ItemID", "NU01"}, {"Amount", 350.0},
                               {"RevenueID", "NU"}, {"UserID", "N001"}, {"AssessDate", billingtest::kChargeNow}});
        server::insertRow(w.conn(), "BILLING.tbCashAssessment",
                          {{"RefNum", "CA000001"}, {"IDNum", "126001"}, {"AssessType", "LB"}, {"ItemID", "LB01"}, {"Amount", 50.0}});
        // Before the list is loaded, Revoke may be either hidden or disabled; both pass.
        QVERIFY(f.cmdOption[1]->isHidden() || !f.cmdOption[1]->isEnabled());
        // Command1[3] loads the list from the database. Rows 3 is the header plus the two NU
        // assessments.
        QTest::mouseClick(f.Command1[3], Qt::LeftButton);
        QVERIFY(f.MSHFlexList->isEnabled());
        QVERIFY(f.txtMessage->isHidden());
        QCOMPARE(f.MSHFlexList->Rows(), 3); // the chart's "LB" assessment is not listed
        QCOMPARE(f.MSHFlexList->Row(), 1);
        QVERIFY(f.cmdOption[1]->isVisible());
        QCOMPARE(f.MSHFlexList->Cols(), 12);
        // listColumns looks up the column by key, so the check does not depend on the order of the
        // 12 columns.
        QCOMPARE(frmCashAssessment::listColumns().text(*f.MSHFlexList, 1, "AssessNum"), QStringLiteral("NU000001"));
    }

    // A failing list or load says what failed; the window stays open with what it holds.
    void failuresKeepTheWindow()
    {
        CashWard w;
        frmCashAssessment &f = w.open();
        row(f, 1, "NU", "CARE");
        // The guard re-registers the receivable procedures when the scope ends, even after a
        // failed check, so later cases find the removed procedure again.
        const auto restore = qScopeGuard([] { server::registerReceivableProcedures(); });
        // Without this procedure, the list load triggered below fails and shows the IT notice.
        db::Procedures::remove(QStringLiteral("STATION.sp_NUR_AssessmentStatus"));
        MessageScript boxes;
        boxes.ok(QStringLiteral("Please notify your IT department."));
        QTest::mouseClick(f.Command1[3], Qt::LeftButton);
        boxes.verifyDone();
        // After the failure the window is still loaded and keeps the row typed before it.
        QVERIFY(frmCashAssessment::isLoaded());
        QVERIFY(f.EntryRowHasData(1));
    }
};

NURSERY_TEST(CashAssessmentTest)
#include "CashAssessmentTest.moc"
