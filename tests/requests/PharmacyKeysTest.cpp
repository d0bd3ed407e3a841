/*
 * Drives the pharmacy request entry window through Enter, moving keys, mouse clicks and typed text
 * against a fixture database, then checks the cursor's cell, whether the cell editor shows, which
 * columns are locked, when rows are added, and the quantity and amount written. Each slot builds
 * its own PharmacyDatabase before its Window, so settings written to db beforehand are the ones
 * the window loads. A MessageScript with no expectations surrounds steps that must raise no
 * message box. Its ok calls list the boxes a step must raise, and verifyDone confirms they all
 * came. The globals gStatBypass and gCurrentChart are set per test before the Window is built.
 */
#include "PharmacyFixture.h"
#include "foundation/settings/HospitalSettings.h"
#include "foundation/state/RequestGate.h"
#include "platform/ui/GridColumns.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"

#include <QLabel>
#include <QScopeGuard>
#include <QTableView>

using namespace pharmacytest;
using testsupport::MessageScript;
namespace Key = ui::KeyCode;

namespace {

// Row 1 holds 10002 (dosage TID, quantity 3), row 2 is the empty last row.
void firstRow(Window &w)
{
    // Filling a valid first row raises no message box. A complete row also adds a third, empty row
    // to the grid.
    MessageScript none;
    w.fill(QStringLiteral("10002"), QStringLiteral("TID"), QStringLiteral("3"));
}

// Clicks the centre of a cell, as a user would.
void click(Window &w, int row, int col)
{
    QTableView *view = w.grid().view();
    // cellRect is in grid coordinates, but mouseClick takes viewport-local points, so the centre
    // is mapped from the grid into the viewport.
    const QRect r = w.grid().cellRect(row, col);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->viewport()->mapFrom(&w.grid(), r.center()));
}

} // namespace

class PharmacyKeysTest : public QObject {
    Q_OBJECT
private slots:
    void loadsEmpty()
    {
        PharmacyDatabase db;
        db.nursing("PrintPHCSRequest", 1);
        LoadHospitalSettings(db.conn()); // as start-up left them: the caption is set before the reload
        // The trailing blank in the chart's name must not reach the caption, as the expected title
        // shows.
        gCurrentChart.patientName = QStringLiteral("DELA CRUZ, BABY BOY ");
        // Clears the global name on every exit, including a failed QCOMPARE that returns early, so
        // later tests start without a patient name.
        const auto unnamed = qScopeGuard([] { gCurrentChart.patientName.clear(); });
        Window w;
        QCOMPARE(w->windowTitle(), QStringLiteral("Pharmacy Request Entry - DELA CRUZ, BABY BOY (126001)"));
        // With PrintPHCSRequest set to 1 in the nursing settings, the first option reads
        // Save/&Print.
        QCOMPARE(w->cmdMedOption[0]->text(), QStringLiteral("Save/&Print"));
        // Header row 0 plus one empty entry row makes 2 rows; the columns are numbered 0 to 9.
        QCOMPARE(w.grid().Rows(), 2);
        QCOMPARE(w.grid().Cols(), 10);
        QCOMPARE(w.cell(1, 0), QStringLiteral("1"));
        // By default the amount column is visible at width 800, unlike the zero width in
        // amountColumnHidden.
        QCOMPARE(w.grid().ColWidth(5), 800);
        // The cursor starts on the code cell of the first entry row, with its editor open.
        QCOMPARE(w.row(), 1);
        QCOMPARE(w.col(), 1);
        QVERIFY(w.editorShown());
        QCOMPARE(w->lblMessage->text(), QStringLiteral("Type Item Code or first four(4) letters of Item Name then press <Enter>."));
        // the editor lies over the code cell, inside it
        const QRect cellRect = w.grid().cellRect(1, 1).translated(w.grid().pos());
        // On failure, prints the cell rectangle and then the editor rectangle.
        QVERIFY2(cellRect.intersects(w.editor().geometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4 / %5,%6 %7x%8").arg(cellRect.x()).arg(cellRect.y()).arg(cellRect.width()).arg(cellRect.height())
                     .arg(w.editor().x()).arg(w.editor().y()).arg(w.editor().width()).arg(w.editor().height())));
        // Together with the intersection check, this shows the editor is inset inside the code
        // cell rather than covering it.
        QVERIFY(w.editor().width() < cellRect.width());
    }

    // Hidden amount: still computed and kept.
    void amountColumnHidden_data()
    {
        // There are two routes to a hidden amount: IsShowAmount off, or IsShowAmount on together
        // with the NurseHideCSPHRequestAmt parameter.
        QTest::addColumn<bool>("showAmount");
        QTest::addColumn<bool>("hideSetting");
        QTest::newRow("amounts not shown") << false << false;
        QTest::newRow("hidden for requests") << true << true;
    }
    void amountColumnHidden()
    {
        QFETCH(bool, showAmount);
        QFETCH(bool, hideSetting);
        PharmacyDatabase db;
        db.hospital("IsShowAmount", showAmount ? 1 : 0);
        if (hideSetting)
            db.parameter("NurseHideCSPHRequestAmt", "1");
        Window w;
        // The column has zero width, yet the amount is still worked out: 3 × 10.5 = 31.5.
        QCOMPARE(w.grid().ColWidth(5), 0);
        firstRow(w);
        QCOMPARE(w.cell(1, 5), QStringLiteral("31.5"));
    }

    void movingKeys_data()
    {
        QTest::addColumn<bool>("bypass");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("rowAfter");
        QTest::addColumn<int>("colAfter");
        // Home moves one editable column left, for example from quantity 4 to dosage 3. From
        // dosage it skips the locked description 2 and lands on the code 1. On the code it stays.
        QTest::newRow("Home from quantity") << false << 1 << 4 << Key::Home << 1 << 3;
        QTest::newRow("Home from dosage, past the locked description") << false << 1 << 3 << Key::Home << 1 << 1;
        QTest::newRow("Home on the code") << false << 1 << 1 << Key::Home << 1 << 1;
        // End moves one editable column right. From quantity 4 it skips the locked amount 5 and
        // lands on remarks 6. It stays on remarks and on STAT.
        QTest::newRow("End from dosage") << false << 1 << 3 << Key::End << 1 << 4;
        QTest::newRow("End from quantity, past the amount") << false << 1 << 4 << Key::End << 1 << 6;
        QTest::newRow("End from remarks stays") << false << 1 << 6 << Key::End << 1 << 6;
        QTest::newRow("End from STAT stays") << false << 1 << 9 << Key::End << 1 << 9;
        // Up on the first row and Down on the last row do nothing. Left and Right never move the
        // cursor.
        QTest::newRow("Up on row 1") << false << 1 << 3 << Key::Up << 1 << 3;
        QTest::newRow("Down on the last row") << false << 2 << 1 << Key::Down << 2 << 1;
        QTest::newRow("Up from row 2") << false << 2 << 1 << Key::Up << 1 << 1;
        QTest::newRow("Left") << false << 1 << 4 << Key::Left << 1 << 4;
        QTest::newRow("Right") << false << 1 << 4 << Key::Right << 1 << 4;
        QTest::newRow("bypass: End from remarks stays") << true << 1 << 6 << Key::End << 1 << 6;
    }
    void movingKeys()
    {
        QFETCH(bool, bypass);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(int, key);
        QFETCH(int, rowAfter);
        QFETCH(int, colAfter);
        PharmacyDatabase db;
        // gStatBypass is read when the Window is built, so it must be set first.
        gStatBypass = bypass;
        Window w;
        MessageScript none;
        // In bypass mode no STAT value is passed, because STAT is not typed in that mode.
        w.fill(QStringLiteral("10002"), QStringLiteral("TID"), QStringLiteral("3"), QStringLiteral("R"), bypass ? QString() : QStringLiteral("N"));
        if (bypass) // Enter on the remarks was the row's last
            w.key(Key::Return);
        w.go(row, col);
        // The editor text is set directly, so no Enter confirms it.
        w.editor().setText(QStringLiteral("XY")); // typed, not confirmed
        w.key(key);
        QCOMPARE(w.row(), rowAfter);
        QCOMPARE(w.col(), colAfter);
        QVERIFY(w.editorShown());
        // After the move, the editor holds the stored cell text, not "XY".
        QCOMPARE(w.editor().text(), w.cell(rowAfter, colAfter)); // the typed text is lost
        // Entry 5 of LockedColumns is 9 with the bypass and 8 without it.
        QCOMPARE(w->LockedColumns[5], bypass ? 9 : 8);
    }

    void downOntoAnEmptyRowOpensOnlyTheCode()
    {
        PharmacyDatabase db;
        Window w;
        firstRow(w);
        w.go(1, 3);
        // The row below is still empty, so the cursor keeps column 3 but no editor opens there.
        w.key(Key::Down);
        QCOMPARE(w.row(), 2);
        QCOMPARE(w.col(), 3);
        QVERIFY(!w.editorShown());
    }

    // Enter through a row: dosage (its frequency presets the quantity, so the row is complete
    // and the next row comes now), quantity, remarks, STAT, then the next row's code. In bypass mode STAT is "Y", locked, and the remarks end the row.
    void enterThroughARow_data()
    {
        QTest::addColumn<bool>("bypass");
        QTest::addColumn<QList<int>>("cols"); // the column after each Enter
        // Plain mode: code to dosage 3, dosage to quantity 4, quantity to remarks 6, remarks to
        // STAT 9, then STAT to the next row's code 1. In bypass mode the remarks lead straight to
        // the next row's code.
        QTest::newRow("plain") << false << QList<int>{3, 4, 6, 9, 1};
        QTest::newRow("STAT bypass") << true << QList<int>{3, 4, 6, 1};
    }
    void enterThroughARow()
    {
        QFETCH(bool, bypass);
        QFETCH(QList<int>, cols);
        PharmacyDatabase db;
        gStatBypass = bypass;
        Window w;
        MessageScript none;
        const QStringList typed{"10002", "TID", "2", "AFTER MEALS", "Y"};
        QList<int> seen;
        QList<int> rows;
        // The typed values are used in order, one per expected column. In bypass mode the trailing
        // "Y" goes unused.
        for (int i = 0; i < cols.size(); ++i) {
            w.enter(typed[i]);
            seen << w.col();
            // Records the row count after each Enter. It reaches 3 on the dosage step, because the
            // preset quantity completes the row.
            rows << w.grid().Rows();
        }
        QCOMPARE(seen, cols);
        // mid trims the expected counts to the number of steps taken.
        QCOMPARE(rows, (QList<int>{2, 3, 3, 3, 3}).mid(0, cols.size()));
        QCOMPARE(w.row(), 2);
        QCOMPARE(w.cell(2, 0), QStringLiteral("2"));
        QCOMPARE(w.cell(1, 9), QStringLiteral("Y"));
        // The amount is worked from the quantity typed: 2 × 10.5 = 21.
        QCOMPARE(w.cell(1, 5), QStringLiteral("21"));
        QCOMPARE(w.cell(1, 6), QStringLiteral("AFTER MEALS"));
        QCOMPARE(w->IsLockedColumn(9), bypass);
    }

    void aNewRowOnlyWhenTheLastRowIsComplete()
    {
        PharmacyDatabase db;
        Window w;
        firstRow(w);
        // firstRow completed row 1, so an empty row 2 follows it.
        QCOMPARE(w.grid().Rows(), 3);
        MessageScript none;
        // the earlier row confirmed again, the last row still empty: nothing added
        w.go(1, 4);
        // Confirming the quantity again on row 1 adds no row, because the last row is still empty.
        w.enter(QStringLiteral("4"));
        QCOMPARE(w.grid().Rows(), 3);
        // leaving a complete row by a click adds nothing either
        click(w, 1, 3);
        click(w, 1, 6);
        QCOMPARE(w.grid().Rows(), 3);
        QCOMPARE(w.cell(1, 4), QStringLiteral("4"));
        // The new quantity is priced: 4 × 10.5 = 42.
        QCOMPARE(w.cell(1, 5), QStringLiteral("42"));
    }

    void clicks()
    {
        PharmacyDatabase db;
        Window w;
        // an empty row: only the code opens
        click(w, 1, 3);
        QVERIFY(!w.editorShown());
        click(w, 1, 1);
        QVERIFY(w.editorShown());
        firstRow(w);
        // typed, then left by a click: dropped
        w.go(1, 6);
        w.editor().setText(QStringLiteral("LOST"));
        // Leaving the remarks by a click drops the uncommitted "LOST". The editor reopens on the
        // dosage with its stored "TID".
        click(w, 1, 3);
        QCOMPARE(w.cell(1, 6), QString());
        QCOMPARE(w.editor().text(), QStringLiteral("TID"));
        QVERIFY(w.editorShown());
        // locked cells: the amount, and the description once a code was confirmed
        for (int col : {5, 2}) {
            click(w, 1, col);
            QCOMPARE(w.col(), col);
            QVERIFY2(!w.editorShown(), qPrintable(QString::number(col)));
        }
    }

    // "00" in the code cell opens every column, the amount included.
    void zeroZeroRowHasNoLockedColumn()
    {
        PharmacyDatabase db;
        Window w;
        firstRow(w);
        // setTextMatrix writes the cells directly, without the Enter checks, to make row 2 a "00"
        // row.
        w.grid().setTextMatrix(2, 1, QStringLiteral("00"));
        w.grid().setTextMatrix(2, 2, QStringLiteral("FREE TEXT"));
        // On the "00" row the amount opens for editing. On the normal row 1 it stays locked.
        w.go(2, 5);
        QVERIFY(w.editorShown());
        w.go(1, 5);
        QVERIFY(!w.editorShown());
    }

    void quantity_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("box"); // "" accepted
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("amount");
        // A blank box column means the entry is accepted: 12 × 10.5 = 126. Each refusal raises its
        // box and leaves the amount at 3 × 10.5 = 31.5.
        QTest::newRow("12 at 10.50") << "12" << "" << "12" << "126";
        QTest::newRow("0") << "0" << "greater than zero(0)" << "3" << "31.5";
        QTest::newRow("empty") << "" << "greater than zero(0)" << "3" << "31.5";
        QTest::newRow("2.5") << "2.5" << "whole number" << "3" << "31.5";
        QTest::newRow("1/2") << "1/2" << "whole number" << "3" << "31.5";
        // Above the stock of 20, the quantity cell is emptied rather than kept at 3.
        QTest::newRow("above stock") << "21" << "Remaining stock is: 20" << "" << "31.5";
    }
    void quantity()
    {
        QFETCH(QString, typed);
        QFETCH(QString, box);
        QFETCH(QString, quantity);
        QFETCH(QString, amount);
        PharmacyDatabase db;
        Window w;
        firstRow(w);
        w.go(1, 4);
        MessageScript script;
        // A box is expected only for refused entries.
        if (!box.isEmpty())
            script.ok(box);
        w.enter(typed);
        script.verifyDone();
        QCOMPARE(w.cell(1, 4), quantity);
        QCOMPARE(w.cell(1, 5), amount);
        // An accepted quantity moves the cursor on to the remarks. A refused one keeps the cursor
        // on the quantity.
        QCOMPARE(w.col(), box.isEmpty() ? 6 : 4);
        if (!box.isEmpty()) { // the quantity cell entered again
            QVERIFY(w.editorShown());
            QCOMPARE(w.editor().text(), quantity);
        }
    }

    void amountIsExact()
    {
        PharmacyDatabase db;
        // The Bygeneric setting is on for this test.
        db.hospital("Bygeneric", 1);
        Window w;
        MessageScript none;
        // 3 × 12.5 = 37.5.
        w.fill(QStringLiteral("10004"), QStringLiteral("TID"), QStringLiteral("3"));
        QCOMPARE(w.cell(1, 5), QStringLiteral("37.5"));
        // a generic: price 0, any quantity
        w.fill(QStringLiteral("00777"), QStringLiteral("TID"), QStringLiteral("3"));
        QCOMPARE(w.cell(2, 5), QStringLiteral("0"));
    }

    void dosage()
    {
        PharmacyDatabase db;
        // Only 2 in stock, while TID presets a quantity of 3, so the dosage is refused.
        db.stock("10002", "2");
        Window w;
        MessageScript script;
        w.enter(QStringLiteral("10002"));
        // An unknown dosage keeps the typed text and stays on the dosage.
        script.ok(QStringLiteral("Dosage code does not exist."));
        w.enter(QStringLiteral("XYZ"));
        QCOMPARE(w.editor().text(), QStringLiteral("XYZ"));
        QCOMPARE(w.col(), 3);
        script.ok(QStringLiteral("There is no enough stock left for PARACETAMOL DROPS. Remaining stock is 2. The system can't process "
                                 "the specified item."));
        // The stock refusal shows a Critical box and empties the dosage and quantity cells.
        w.enter(QStringLiteral("TID"));
        script.verifyDone();
        QCOMPARE(script.last().icon, ui::Icon::Critical);
        QCOMPARE(w.cell(1, 3), QString());
        QCOMPARE(w.cell(1, 4), QString());
        QCOMPARE(w.col(), 3);
        // with stock enough the quantity is preset to the frequency
        db.stock("10002", "20");
        w.enter(QStringLiteral("TID"));
        QCOMPARE(w.cell(1, 3), QStringLiteral("TID"));
        QCOMPARE(w.cell(1, 4), QStringLiteral("3"));
        // 10.5 is the single-unit price written when the code was accepted.
        QCOMPARE(w.cell(1, 5), QStringLiteral("10.5")); // not computed until the quantity is confirmed
        QCOMPARE(w.col(), 4);
    }

    // Confirming an earlier row after a later row's look-up tests the earlier row's own item.
    void stockOfTheRowsOwnItem()
    {
        PharmacyDatabase db;
        db.hospital("Bygeneric", 1);
        Window w;
        firstRow(w); // 10002, stock 20
        MessageScript none;
        // This look-up leaves 10004, with a stock of 5, as the most recent item.
        w.fill(QStringLiteral("10004"), QStringLiteral("TID"), QStringLiteral("3")); // stock 5, the component's item now
        w.go(1, 4);
        // A quantity of 10 would exceed 10004's stock of 5. It is accepted because row 1 is
        // checked against its own 10002 stock of 20.
        w.enter(QStringLiteral("10"));
        QCOMPARE(w.cell(1, 4), QStringLiteral("10"));
        // a generic row against its generic's stock (10 of 10001)
        w.go(3, 1);
        // The generic's quantity of 9 fits the stock of 10. Raising it to 11 is refused with that
        // stock in the message.
        w.fill(QStringLiteral("00777"), QStringLiteral("TID"), QStringLiteral("9"));
        QCOMPARE(w.cell(3, 4), QStringLiteral("9"));
        w.go(3, 4);
        MessageScript script;
        script.ok(QStringLiteral("Remaining stock is: 10"));
        w.enter(QStringLiteral("11"));
        script.verifyDone();
    }

    void stat()
    {
        PharmacyDatabase db;
        Window w;
        firstRow(w);
        w.go(1, 9);
        MessageScript script;
        // Any STAT answer other than Y or N is refused.
        script.ok(QStringLiteral("Invalid entry. Please enter <Y> STAT and <N> Non STAT."));
        w.enter(QStringLiteral("X"));
        script.verifyDone();
        // The refused "X" stays in the editor, while the cell keeps its earlier "N".
        QCOMPARE(w.cell(1, 9), QStringLiteral("N"));
        QCOMPARE(w.col(), 9);
        QCOMPARE(w.editor().text(), QStringLiteral("X"));
        w.enter(QStringLiteral("Y"));
        QCOMPARE(w.cell(1, 9), QStringLiteral("Y"));
        // A valid STAT finishes the row, so the cursor moves to the next row's code.
        QCOMPARE(w.row(), 2);
        QCOMPARE(w.col(), 1);
    }

    // Typed keys: capitals in text columns, only digits, "." and "/" in the quantity, the
    // apostrophe kept as typed; the column's prompt follows the typing.
    void typing()
    {
        PharmacyDatabase db;
        Window w;
        QTest::keyClicks(&w.editor(), QStringLiteral("pa'ra"));
        // The letters are capitalised, and the apostrophe is kept as typed.
        QCOMPARE(w.editor().text(), QStringLiteral("PA'RA"));
        // While typing, the prompt is a differently worded text from the one shown when the window
        // loads.
        QCOMPARE(w->lblMessage->text(), QStringLiteral("Type Item Code or first 4 letters of Item Name then Press <Enter>."));
        w.editor().clear();
        QTest::keyClicks(&w.editor(), QStringLiteral("10002"));
        MessageScript none;
        QTest::keyClick(&w.editor(), Qt::Key_Return);
        QCOMPARE(w.col(), 3);
        QTest::keyClicks(&w.editor(), QStringLiteral("tid"));
        QCOMPARE(w->lblMessage->text(), QStringLiteral("Type Dosage Code or first letters of Dosage Name then Press <Enter>."));
        QTest::keyClick(&w.editor(), Qt::Key_Return);
        QCOMPARE(w.col(), 4);
        w.editor().clear();
        QTest::keyClicks(&w.editor(), QStringLiteral("2o5"));
        // The quantity editor keeps "2o5" as typed. The refusal comes only at Enter.
        QCOMPARE(w.editor().text(), QStringLiteral("2o5"));
        QCOMPARE(w->lblMessage->text(), QStringLiteral("Type Quantity to request then Press <Enter>."));
        // refused at Enter, the text kept and selected for its correction
        MessageScript refused;
        refused.ok(QStringLiteral("2o5 is not a quantity."));
        QTest::keyClick(&w.editor(), Qt::Key_Return);
        refused.verifyDone();
        QCOMPARE(w.col(), 4);
        QCOMPARE(w.editor().selectedText(), QStringLiteral("2o5"));
    }
};

NURSERY_TEST(PharmacyKeysTest)
#include "PharmacyKeysTest.moc"
