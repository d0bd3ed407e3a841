/*
 * Drives the pharmacy entry window that has a route column, cell by cell, through its grid editor.
 * Covered are item look-up by code, generic or name list; look-up refusals; Enter and End
 * movement; frequency and quantity checks; generic amounts and STAT; saving; and delete and close.
 * RouteWindow wraps frmPHEntrywithRouting in the test Window helper, which types into the current
 * cell and reads cells, row and column back. PharmacyDatabase and SaveDatabase seed items, stock
 * and settings, answer the name list with `list().pick`, and return saved column values. The
 * globals gStatBypass, gSupervisorId and gPrintPHCSRequest are set before a window is built,
 * because they change what it locks, prints and saves.
 */
#include "PharmacySaveFixture.h"
#include "foundation/frmMessage.h"
#include "platform/db/DbError.h"
#include "platform/ui/GridColumns.h"
#include "requests/pharmacy/frmPHEntrywithRouting.h"
#include "support/MessageScript.h"
#include "support/Modal.h"
#include "support/TestRegistry.h"

#include <QLabel>

using namespace pharmacytest;
using testsupport::MessageScript;
namespace Key = ui::KeyCode;

namespace {

// Grid column indexes. Column 0 holds the row number (refusedSavesDeleteAndClose reads "1" there),
// which makes 11 columns in all.
enum Col { Code = 1, Description = 2, Freq = 3, Route = 4, Quantity = 5, Amount = 6, Remarks = 7, Generic = 8, UnitPrice = 9, Stat = 10 };

// Routes on the item master: AMPICILLIN "IV", PARACETAMOL "ORAL", ZINC "PO"; the others none.
void addRoutes(PharmacyDatabase &db)
{
    // Pairs of item ID and route, written onto the item master.
    const char *routes[][2] = {{"10001", "IV"}, {"10002", "ORAL"}, {"00123", "PO"}};
    for (const auto &r : routes)
        db.conn().Execute(QStringLiteral("UPDATE INVENTORY.tbInvMaster SET Route = ? WHERE ItemID = ?"), {r[1], r[0]});
}

struct RouteWindow : Window {
    // The window is handed to Window, which owns it for the RouteWindow's lifetime.
    RouteWindow() : Window(std::make_unique<frmPHEntrywithRouting>()) {}
    // Code, Freq., the route (Enter only), quantity, remarks and, unless the bypass locks it, STAT.
    void addRow(const QString &code, const QString &freq, const QString &quantity, const QString &remarks = {},
                const QString &stat = QStringLiteral("N"))
    {
        enter(code);
        enter(freq);
        // Return on the route column stores nothing and moves to Quantity; the route comes from
        // the item.
        key(Key::Return);
        enter(quantity);
        enter(remarks);
        // Under the bypass STAT is locked, so the row ends after the remarks.
        if (!gStatBypass)
            enter(stat);
    }
    // Writes a cell by column key through the window's column table, without the editor's checks.
    // The tests use it to blank or restore Amount.
    void set(int row, const char *key, const QString &text) { frmPHEntrywithRouting::columns().setText(grid(), row, key, text); }
    QStringList cells(int row, std::initializer_list<int> cols) const
    {
        // Cell texts in the order the columns are given, for comparing several cells at once.
        QStringList out;
        for (int c : cols)
            out << cell(row, c);
        return out;
    }
};

// Presses the high-alert notice's button when it shows, noting that it did.
void answerNotice(bool &shown)
{
    testsupport::whenShown([&shown] {
        // Only a frmMessage that is the active modal counts as the notice. Its second option
        // closes it.
        if (auto *m = qobject_cast<frmMessage *>(QApplication::activeModalWidget())) {
            shown = true;
            m->cmdOption[1]->click();
        }
    });
}

} // namespace

class PharmacyRouteTest : public QObject {
    Q_OBJECT
private slots:
    // The six ways to an item: the cells written (2, 4, 5, 6, 8, 9, 10), and whether the
    // stock test and the high-alert notice ran (item 10001 out of stock, tagged high alert).
    void paths_data()
    {
        QTest::addColumn<bool>("picked");
        QTest::addColumn<bool>("byGeneric");
        // picked types "AMP" so the name list opens and answers with this code; otherwise the code
        // is typed directly.
        QTest::addColumn<QString>("code"); // typed, or answered by the name list
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<bool>("stockTested");
        QTest::addColumn<bool>("alerted");
        const QString amp = QStringLiteral("AMPICILLIN 500MG");
        const QString generic = QStringLiteral("AMPICILLIN(ANTI-INFECTIVES)");
        QTest::newRow("A typed") << false << false << "10001" << QStringList{amp, "IV", "", "68", "0", "68", "N"} << true << true;
        // A generic found with the Bygeneric setting on gets generic flag "1", amount and unit
        // price 0, and an empty quantity.
        QTest::newRow("B typed generic") << false << true << "00777" << QStringList{generic, "", "", "0", "1", "0", "N"} << true << false;
        // With Bygeneric on, an item that is not a generic gets quantity "1" and an empty generic
        // flag.
        QTest::newRow("C typed, not a generic") << false << true << "10001" << QStringList{amp, "IV", "1", "68", "", "68", "N"} << true << true;
        // Under Bygeneric, both paths that pick from the list skip the stock test and the
        // high-alert notice.
        QTest::newRow("D picked generic") << true << true << "00777" << QStringList{generic, "", "", "0", "1", "0", "N"} << false << false;
        QTest::newRow("E picked, not a generic") << true << true << "10001" << QStringList{amp, "IV", "1", "68", "", "68", "N"} << false << false;
        QTest::newRow("F picked") << true << false << "10001" << QStringList{amp, "IV", "", "68", "0", "68", "N"} << true << true;
        // PH00010 has no route on the item master, is not tagged high alert and keeps its stock,
        // so neither the stock box nor the notice appears.
        QTest::newRow("F picked, no route") << true << false << "PH00010"
                                            << QStringList{"CEFUROXIME 750MG", "", "", "80", "0", "80", "N"} << false << false;
    }
    void paths()
    {
        QFETCH(bool, picked);
        QFETCH(bool, byGeneric);
        QFETCH(QString, code);
        QFETCH(QStringList, cells);
        QFETCH(bool, stockTested);
        QFETCH(bool, alerted);
        // Each row runs twice, once with stock and once with 10001's stock at 0. The stock box is
        // expected only on paths that test stock.
        for (const bool noStock : {false, true}) {
            PharmacyDatabase db;
            addRoutes(db);
            db.hospital("Bygeneric", byGeneric ? 1 : 0);
            // Turns the high-alert setting on and tags 10001, so the paths that alert show the
            // notice.
            db.hospital("HighAlert", 1);
            db.conn().Execute(QStringLiteral("UPDATE INVENTORY.tbInvMaster SET HighAlert = 1 WHERE ItemID = '10001'"));
            if (noStock)
                db.stock("10001", "0");
            RouteWindow w;
            db.list().pick = code;
            bool noticeShown = false;
            answerNotice(noticeShown);
            MessageScript script;
            if (noStock && stockTested)
                script.ok(QStringLiteral("There is no stock left for "));
            w.enter(picked ? QStringLiteral("AMP") : code);
            script.verifyDone();
            // A refusal for lack of stock leaves the row empty, and the remaining checks are
            // skipped for that pass.
            if (noStock && stockTested) {
                QCOMPARE(w.cells(1, {Code, Description, Route}), QStringList({"", "", ""}));
                continue;
            }
            QCOMPARE(w.cell(1, Code), code);
            QCOMPARE(w.cells(1, {Description, Route, Quantity, Amount, Generic, UnitPrice, Stat}), cells);
            QCOMPARE(noticeShown, alerted);
            // A successful look-up moves the editor to Freq.
            QCOMPARE(w.col(), int(Freq));
        }
    }

    // Refusals of the look-up: the box, and whether the row stays for correcting (editor on
    // its code cell) or is discarded. Row 1 holds PARACETAMOL; the code goes on row 2.
    void refusals_data()
    {
        QTest::addColumn<bool>("picked");
        QTest::addColumn<bool>("byGeneric");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("kept");
        const QString inactive = QStringLiteral("Item is inactive. Please check build file of items.");
        // 10003 is inactive on every path. Only path F keeps the row for correcting.
        QTest::newRow("A inactive") << false << false << "10003" << inactive << false;
        QTest::newRow("C inactive") << false << true << "10003" << inactive << false;
        QTest::newRow("E inactive") << true << true << "10003" << inactive << false;
        QTest::newRow("F inactive kept") << true << false << "10003" << inactive << true;
        QTest::newRow("A duplicate") << false << false << "10002"
                                     << "Can't request the same medicine! Please check previous requests." << false;
        // Path E's duplicate message ends its first sentence with "." where the other paths use
        // "!".
        QTest::newRow("E duplicate") << true << true << "10002"
                                     << "Can't request the same medicine. Please check previous requests." << false;
        QTest::newRow("F duplicate") << true << false << "10002"
                                     << "Can't request the same medicine! Please check previous requests." << false;
        // A code that does not exist keeps the typed text in the editor.
        QTest::newRow("12AB typed as a code") << false << false << "12AB" << "Code does not exist." << true;
    }
    void refusals()
    {
        QFETCH(bool, picked);
        QFETCH(bool, byGeneric);
        QFETCH(QString, code);
        QFETCH(QString, message);
        QFETCH(bool, kept);
        PharmacyDatabase db;
        addRoutes(db);
        db.hospital("Bygeneric", byGeneric ? 1 : 0);
        RouteWindow w;
        {
            // Any box during the first row fails the test, so row 1 must be accepted cleanly.
            MessageScript none;
            w.addRow(QStringLiteral("10002"), QStringLiteral("TID"), QStringLiteral("3"));
        }
        db.list().pick = code;
        MessageScript script;
        script.ok(message);
        w.enter(picked ? QStringLiteral("ZZ") : code);
        script.verifyDone();
        // Three rows: the heading row, row 1 and the refused row 2.
        QCOMPARE(w.grid().Rows(), 3);
        QCOMPARE(w.cell(1, Code), QStringLiteral("10002"));
        QCOMPARE(w.cells(2, {Description, Route, Amount}), QStringList({"", "", ""}));
        QCOMPARE(w.row(), 2);
        QCOMPARE(w.col(), int(Code));
        // A kept row leaves the typed code in the editor; a discarded row clears it.
        QCOMPARE(w.editor().text(), kept ? code : QString());
    }

    // Codes that are not looked up as typed: "00" moves on with nothing stored (the editor
    // stays hidden on a row without an item); an empty
    // cell, "0" and "000" go to the name list, whose closing stores nothing.
    void codesNotTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("listed");
        QTest::newRow("00") << "00" << false;
        // The code is trimmed, so " 00 " behaves like "00".
        QTest::newRow("00 with blanks") << " 00 " << false;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("0") << "0" << true;
        QTest::newRow("000") << "000" << true;
    }
    void codesNotTyped()
    {
        QFETCH(QString, typed);
        QFETCH(bool, listed);
        PharmacyDatabase db;
        RouteWindow w;
        // An empty pick stands for closing the name list without choosing.
        db.list().pick = QString(); // closed without a choice
        MessageScript none;
        w.enter(typed);
        // Records the text the name list was opened with. It stays empty when the list never
        // opened.
        QCOMPARE(db.list().shownWith, listed ? QStringList{typed} : QStringList{});
        QCOMPARE(w.cells(1, {Code, Description, Route}), QStringList({"", "", ""}));
        QCOMPARE(w.col(), listed ? int(Code) : int(Description));
        QCOMPARE(w.editorShown(), listed);
        QCOMPARE(w.editor().text(), QString());
        // Slot 1 of LockedColumns holds Description after the name-list path and 0 after "00".
        QCOMPARE(w->LockedColumns[1], listed ? int(Description) : 0);
    }

    // The description column, locked by the first code, stays locked when the window is
    // opened again in the same run.
    void descriptionLockOutlivesTheWindow()
    {
        PharmacyDatabase db;
        MessageScript none;
        {
            RouteWindow first;
            // A fresh window starts with Description unlocked; the first code locks it.
            QVERIFY(!first->IsLockedColumn(Description));
            first.enter(QStringLiteral("10002"));
            QVERIFY(first->IsLockedColumn(Description));
        }
        RouteWindow again;
        // The second window starts with the lock already set.
        QCOMPARE(again->LockedColumns[1], int(Description));
        again.enter(QStringLiteral("10002"));
        again.go(1, Description);
        // The editor stays hidden on a locked column.
        QVERIFY(!again.editorShown());
    }

    // Enter walks Code, Freq., Route (storing nothing), Quantity, Remarks, STAT; End from
    // each column; the headings.
    void routeColumnAndEnd_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("Code") << int(Code) << int(Freq);
        QTest::newRow("Freq.") << int(Freq) << int(Route);
        QTest::newRow("Route") << int(Route) << int(Quantity);
        QTest::newRow("Quantity, past the amount") << int(Quantity) << int(Remarks);
        QTest::newRow("Remarks stays") << int(Remarks) << int(Remarks);
        QTest::newRow("STAT stays") << int(Stat) << int(Stat);
    }
    void routeColumnAndEnd()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        PharmacyDatabase db;
        addRoutes(db);
        RouteWindow w;
        // Eleven columns: the row number plus Code through STAT.
        QCOMPARE(w.grid().Cols(), 11);
        QCOMPARE(w.grid().TextMatrix(0, Freq).trimmed(), QStringLiteral("Freq."));
        QCOMPARE(w.grid().TextMatrix(0, Route).trimmed(), QStringLiteral("Route"));
        MessageScript none;
        w.enter(QStringLiteral("10002"));
        w.enter(QStringLiteral("TID"));
        QCOMPARE(w.col(), int(Route));
        // Text typed on the route column is ignored. The cell keeps the item's route, and the
        // editor moves to Quantity.
        w.enter(QStringLiteral("IM"));
        QCOMPARE(w.cell(1, Route), QStringLiteral("ORAL"));
        QCOMPARE(w.col(), int(Quantity));
        w.go(1, from);
        // End from each column lands where the data row says. From Quantity it skips Amount, and
        // on Remarks and STAT it stays put.
        w.key(Key::End);
        QCOMPARE(w.col(), to);
        QVERIFY(w.editorShown());
    }

    // Freq.: an unknown code keeps the text; a frequency above the row's stock empties Freq.
    // and Quantity; otherwise the quantity is proposed and the editor goes to the route.
    void frequency()
    {
        PharmacyDatabase db;
        // Stock 3 for PARACETAMOL, so QID's quantity exceeds it while TID's proposed 3 fits.
        db.stock("10002", "3");
        RouteWindow w;
        MessageScript script;
        w.enter(QStringLiteral("10002"));
        script.ok(QStringLiteral("Dosage code does not exist."));
        w.enter(QStringLiteral("XYZ"));
        // An unknown dosage code raises its box and leaves the text in the editor for correcting.
        QCOMPARE(w.editor().text(), QStringLiteral("XYZ"));
        script.ok(QStringLiteral("There is no enough stock left for PARACETAMOL DROPS. Remaining stock is 3."));
        w.enter(QStringLiteral("QID"));
        // A frequency above the stock empties both Freq and Quantity and keeps the editor on Freq.
        QCOMPARE(w.cells(1, {Freq, Quantity}), QStringList({"", ""}));
        QCOMPARE(w.col(), int(Freq));
        w.enter(QStringLiteral("TID"));
        script.verifyDone();
        QCOMPARE(w.cells(1, {Freq, Quantity, Amount}), QStringList({"TID", "3", "10.5"}));
        QCOMPARE(w.col(), int(Route));
    }

    void quantity_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("box"); // "" accepted
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("amount");
        QTest::newRow("0") << "0" << "greater than zero(0)" << "3" << "10.5";
        QTest::newRow("empty") << "" << "greater than zero(0)" << "3" << "10.5";
        QTest::newRow("2.5") << "2.5" << "whole number" << "3" << "10.5";
        // The quantity is stored as typed, leading zeros included, and the amount is 10.5 each: 7
        // × 10.5 = 73.5, and 20 × 10.5 = 210.
        QTest::newRow("007 as typed") << "007" << "" << "007" << "73.5";
        QTest::newRow("equal to the stock") << "20" << "" << "20" << "210";
        // Above the stock the quantity is emptied, while the amount keeps its earlier 10.5.
        QTest::newRow("above the stock") << "21" << "Remaining stock is: 20" << "" << "10.5";
    }
    void quantity()
    {
        QFETCH(QString, typed);
        QFETCH(QString, box);
        QFETCH(QString, quantity);
        QFETCH(QString, amount);
        PharmacyDatabase db;
        RouteWindow w;
        {
            MessageScript none;
            w.enter(QStringLiteral("10002"));
            w.enter(QStringLiteral("TID"));
        }
        // The TID row leaves the editor on Route, so it is moved back to Quantity.
        w.go(1, Quantity);
        MessageScript script;
        if (!box.isEmpty())
            script.ok(box);
        w.enter(typed);
        script.verifyDone();
        QCOMPARE(w.cells(1, {Quantity, Amount}), QStringList({quantity, amount}));
        // An accepted quantity moves on to Remarks; a refused one keeps the editor on Quantity.
        QCOMPARE(w.col(), box.isEmpty() ? int(Remarks) : int(Quantity));
    }

    // A generic's amount is 0 whatever the quantity; STAT takes "y" as "Y" and resets on
    // anything else; the bypass locks STAT at "Y" and ends the row on the remarks.
    void genericAndStat()
    {
        PharmacyDatabase db;
        db.hospital("Bygeneric", 1);
        RouteWindow w;
        MessageScript script;
        w.enter(QStringLiteral("00777"));
        w.enter(QStringLiteral("TID"));
        w.key(Key::Return);
        w.enter(QStringLiteral("7"));
        // 00777 is a generic under Bygeneric, so its amount is 0 at quantity 7.
        QCOMPARE(w.cell(1, Amount), QStringLiteral("0"));
        // Empty remarks are accepted and lead to STAT.
        w.enter(QString());
        QCOMPARE(w.col(), int(Stat));
        script.ok(QStringLiteral("Invalid entry. Please enter <Y> STAT and <N> Non STAT."));
        w.enter(QStringLiteral("X"));
        // An invalid STAT entry raises its box and resets the cell to "N" on the same column.
        QCOMPARE(w.cell(1, Stat), QStringLiteral("N"));
        QCOMPARE(w.col(), int(Stat));
        w.editor().clear();
        // Typed with key clicks so the lowercase "y" reaches the editor's own handling, which
        // stores it as "Y" and ends the row.
        QTest::keyClicks(&w.editor(), QStringLiteral("y"));
        w.key(Key::Return);
        script.verifyDone();
        QCOMPARE(w.cell(1, Stat), QStringLiteral("Y"));
        QCOMPARE(w.row(), 2);

        // Set before the second window is built so that it locks STAT.
        gStatBypass = true;
        RouteWindow bypass;
        bypass.addRow(QStringLiteral("10002"), QStringLiteral("TID"), QStringLiteral("3"), QStringLiteral("R"));
        // addRow skips STAT under the bypass, yet the cell holds "Y".
        QCOMPARE(bypass.cell(1, Stat), QStringLiteral("Y"));
        QCOMPARE(bypass.row(), 2);
        QCOMPARE(bypass.col(), int(Code));
        QVERIFY(bypass->IsLockedColumn(Stat));
        bypass.go(1, Stat);
        QVERIFY(!bypass.editorShown());
    }

    // Two complete rows and the empty last row: two requests, each with its own number and
    // the cells of its row; under the bypass every row "Y" and a note per row, in row order.
    void saves_data()
    {
        QTest::addColumn<bool>("bypass");
        QTest::newRow("routine") << false;
        QTest::newRow("STAT bypass") << true;
    }
    void saves()
    {
        QFETCH(bool, bypass);
        SaveDatabase db;
        addRoutes(db);
        db.hospital("Bygeneric", 1);
        db.nursing("PrintPHCSRequest", 1);
        gPrintPHCSRequest = true; // as sign-in loaded it: the caption is set before the reload
        gStatBypass = bypass;
        gSupervisorId = QStringLiteral("S01");
        RouteWindow w;
        // The caption reflects gPrintPHCSRequest as set before the window was built.
        QCOMPARE(w->cmdMedOption[0]->text(), QStringLiteral("Save/&Print"));
        {
            MessageScript none;
            w.addRow(QStringLiteral("10002"), QStringLiteral("TID"), QStringLiteral("3"), QStringLiteral("AM"), QStringLiteral("N"));
            w.addRow(QStringLiteral("00777"), QStringLiteral("QID"), QStringLiteral("4"), QString(), QStringLiteral("Y"));
        }
        // Four rows: the heading row, two filled rows and the empty last row, which is not saved.
        QCOMPARE(w.grid().Rows(), 4);
        // Answers the dialogs that saving opens, so the save runs through to the end.
        SaveDialogs dialogs;
        MessageScript none;
        w->cmdMedOption[0]->click();
        QVERIFY(!w->isVisible());
        // Each request gets its own number, in row order.
        const QStringList numbers = db.saved("RequestNum");
        QCOMPARE(numbers.size(), 2);
        QVERIFY(numbers[0] != numbers[1]);
        QCOMPARE(db.saved("ItemID"), QStringList({"10002", "00777"}));
        QStringList quantities;
        for (const QString &q : db.saved("Quantity"))
            quantities << QString::number(q.toDouble());
        QCOMPARE(quantities, QStringList({"3", "4"}));
        QCOMPARE(db.saved("Frequency"), QStringList({"TID", "QID"}));
        QCOMPARE(db.saved("Remarks"), QStringList({"AM", ""}));
        QCOMPARE(db.saved("StatFlag"), bypass ? QStringList({"Y", "Y"}) : QStringList({"N", "Y"}));
        QStringList amounts;
        for (const QString &a : db.saved("Amount"))
            amounts << db::Money::parse(a).toString();
        // Row 1 amounts to 3 × 10.50 = 31.50; the generic row stays 0.00.
        QCOMPARE(amounts, QStringList({"31.50", "0.00"}));
        // Under the bypass, one note is written per request, in row order. Without it none are
        // written.
        QCOMPARE(db.saved("RequestNum", "STATION.tbBillAdjustInfo"), bypass ? numbers : QStringList{});
        // Printing is on, so saving opens the request report once.
        QCOMPARE(db.reports.opened, QStringList({"PHCSRequest.RPT"}));
    }

    // Refusals keep the rows: an incomplete row, the validation cancelled then No, a failure
    // on the second row (the first rolled back with it); Delete and Close ask first.
    void refusedSavesDeleteAndClose()
    {
        SaveDatabase db;
        RouteWindow w;
        {
            MessageScript script;
            // Delete on a grid with no entries refuses with a box.
            script.ok(QStringLiteral("Row cannot be deleted because there are no entries yet."));
            w->cmdMedOption[2]->click();
            script.verifyDone();
            // A window with no entries closes on Close without any question.
            RouteWindow empty; // closes without a question
            empty->cmdMedOption[1]->click();
            QVERIFY(!empty->isVisible());
        }
        {
            MessageScript none;
            w.addRow(QStringLiteral("10002"), QStringLiteral("TID"), QStringLiteral("3"));
            w.addRow(QStringLiteral("00123"), QStringLiteral("QID"), QStringLiteral("4"));
        }
        // A blank Amount makes row 2 incomplete, and the save names that row's item.
        w.set(2, "Amount", QString());
        {
            MessageScript script;
            script.ok(QStringLiteral("The request for ZINC DROPS is incomplete."));
            w->cmdMedOption[0]->click();
            script.verifyDone();
        }
        w.set(2, "Amount", QStringLiteral("120"));
        {
            SaveDialogs dialogs;
            // A single empty user stands for the validation being cancelled. The No answer to the
            // question that follows stops the save.
            dialogs.users = {QString()};
            MessageScript script;
            script.no(QStringLiteral("Entered request(s) will not be saved!"));
            w->cmdMedOption[0]->click();
            script.verifyDone();
        }
        {
            ProcedureHook hook([](db::Connection &, const QString &, int call) {
                // The second procedure call throws, so the failure comes on the second row after
                // the first row was written.
                if (call == 2)
                    throw db::DbError(db::DbError::Statement, QStringLiteral("The request was refused."));
            });
            SaveDialogs dialogs;
            MessageScript script;
            script.ok(QStringLiteral("Error While Saving Pharmacy Requests  The request was refused."));
            w->cmdMedOption[0]->click();
            script.verifyDone();
        }
        // Nothing was kept from the failed save, so the first row was rolled back with the second.
        QCOMPARE(db.count("STATION.tbNurseCommunicationFile"), 0);
        QVERIFY(w->isVisible());
        // The refused saves leave the rows in the grid as they were.
        QCOMPARE(w.cells(2, {Code, Freq, Quantity}), QStringList({"00123", "QID", "4"}));

        MessageScript script;
        w.go(1, Freq);
        // No to the delete question leaves all rows.
        script.no(QStringLiteral("Are you sure to delete PARACETAMOL DROPS?"));
        w->cmdMedOption[2]->click();
        QCOMPARE(w.grid().Rows(), 4);
        script.yes(QStringLiteral("Are you sure to delete PARACETAMOL DROPS?"));
        // F3 in the editor deletes the current row after the same question, like the Delete
        // button.
        QTest::keyClick(&w.editor(), Qt::Key_F3);
        QCOMPARE(w.grid().Rows(), 3);
        // The remaining row moves up and is renumbered 1.
        QCOMPARE(w.cells(1, {0, Code}), QStringList({"1", "00123"}));
        w.go(1, Code);
        script.yes(QStringLiteral("Are you sure to delete ZINC DROPS?"));
        w->cmdMedOption[2]->click();
        QCOMPARE(w.grid().Rows(), 2);
        // Deleting the last item leaves a single empty row, route included.
        QCOMPARE(w.cells(1, {Code, Route}), QStringList({"", ""}));
        w.go(1, Code);
        w.addRow(QStringLiteral("10002"), QStringLiteral("TID"), QStringLiteral("3"));
        // With entries present, Close asks first. No keeps the window open.
        script.no(QStringLiteral("You will lose entered requests. Do you want to close the window?"));
        w->cmdMedOption[1]->click();
        QVERIFY(w->isVisible());
        script.yes(QStringLiteral("You will lose entered requests."));
        w->cmdMedOption[1]->click();
        script.verifyDone();
        QVERIFY(!w->isVisible());
        // Closing after confirming saves nothing.
        QCOMPARE(db.count("STATION.tbNurseCommunicationFile"), 0);
    }
};

NURSERY_TEST(PharmacyRouteTest)
#include "PharmacyRouteTest.moc"
