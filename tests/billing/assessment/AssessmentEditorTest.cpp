/*
 * Drives the assessment form's grid editor through AssessmentWard. Each test builds a fresh ward,
 * opens the form, fills rows with put, scripts the expected message boxes in a MessageScript,
 * types into one cell with type, then checks the cells, the cursor and whether the editor is
 * shown. The boxes are scripted before the keystroke because they appear during it, and verifyDone
 * checks that every scripted box was answered. numberRules checks the grid's number helpers on
 * their own, without a form.
 */
#include "billing/GridNumbers.h"
#include "billing/assessment/AssessmentFixture.h"
#include "components/drugs/Drug.h"
#include "foundation/Globals.h"
#include "foundation/state/Components.h"
#include "platform/db/values/Numeric.h"
#include "support/TestRegistry.h"

#include <QLabel>
#include <functional>
#include <map>

using assessmenttest::AssessmentWard;
using assessmenttest::kCare;
using assessmenttest::kDrops;
using assessmenttest::kCulture;
using assessmenttest::Line;
using assessmenttest::put;
using assessmenttest::readPSI;
using assessmenttest::type;
using billingtest::expectBoxes;
using testsupport::MessageScript;

namespace {

// Pharmacy item 125 with a blank quantity and amount; stockOfTheRowsItem puts it above kDrops so
// the two rows hold different items.
const Line kEmpty{"PH", "125", "EMPTY SHELF", "", "7", ""};
// Oxygen line priced 100; the tests answer its PSI question and feed readPSI the reading that
// replaces the typed quantity.
const Line kOxygen{"OX", "OX001", "OXYGEN PSI", "", "100", ""};
// Doctor's fee with quantity 1 and no price, so its unit price must be typed (unitPriceRefusals)
// and Enter on its quantity goes to column 5 (cursorPaths).
const Line kFee{"DR", "D001", "SANTOS, JOSE", "1", "", ""};

using Cells = std::map<const char *, QString>;

// On the first cell that differs, reports the case name, the column key and both texts.
void checkCells(frmAssessmentClinical &f, int row, const Cells &cells, const char *name)
{
    for (const auto &[key, text] : cells)
        QVERIFY2(f.cell(row, key) == text, qPrintable(QStringLiteral("%1: %2 is \"%3\", not \"%4\"")
                                                        .arg(QLatin1String(name), QLatin1String(key), f.cell(row, key), text)));
}

} // namespace

class AssessmentEditorTest : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test slot so no form stays loaded into the next test.
    void cleanup() { ui::unloadAll(); }

    // One keystroke table: what Enter does with each typed text, the boxes answered and the
    // cells and editor after it.
    void enterSteps()
    {
        // col is the grid column typed into (1 Dept, 4 Quantity, 5 UnitPrice); boxes are the
        // expected texts in order, and the department-change cases write theirs as Yes: or No:
        // followed by the text; arrange runs on the ward before the form opens.
        struct Case {
            const char *name;
            std::vector<Line> lines;
            int col;
            QString typed;
            QStringList boxes;
            Cells after;
            bool editorShown;
            std::function<void(AssessmentWard &)> arrange = {};
        };
        const QString notListed = QStringLiteral("Department code does not exist!");
        // The two spaces before 3 are part of the expected text, which is matched as written.
        const QString lbMax = QStringLiteral("Quantity should be > 0 and <=  3.");
        const QString whole = QStringLiteral("You are only allowed to enter whole number for quantity.");
        const QString aboveZero = QStringLiteral("Quantity should be greater than zero(0).");
        // The remaining 5 is the on-hand figure stockOn writes for item 123.
        const QString stock = QStringLiteral("Stock is not enough for the quantity entered. Remaining stock is: 5");
        // Item 123 is kDrops; with AllowZeroOnHand at 1 a quantity above the 5 on hand is refused
        // ("stock short"), while without it 6 is taken with a warning.
        auto stockOn = [](AssessmentWard &w) {
            w.setting("AllowZeroOnHand", 1);
            w.conn().Execute(QStringLiteral("UPDATE INVENTORY.tbInvOnHand SET OnHand = 5 WHERE ItemID = '123'"));
        };
        // Worked amounts: laboratory maximum 3 × 200 = 600, stock enough 5 × 60 = 300, stock check
        // off 6 × 60 = 360, and the open price 2 × 50 = 100. A refused stock quantity leaves the
        // cell blank, other refusals keep the old 1.
        const std::vector<Case> cases = {
            {"department not listed", {}, 1, "ZZ", {notListed}, {{"Dept", ""}}, true},
            {"department typed in small letters", {}, 1, "nu", {}, {{"Dept", "NU"}}, true},
            {"department changed, Yes", {kCare}, 1, "XR", {"Yes:This will remove NURSING CARE."},
             {{"Dept", "XR"}, {"Item", ""}, {"Description", ""}, {"FixRate", ""}}, true},
            {"department changed, No", {kCare}, 1, "XR", {"No:This will remove"}, {{"Dept", "NU"}, {"Item", "NU01"}}, false},
            {"department changed without description", {{"NU", "NU01", "", "1", "100", "100"}}, 1, "XR", {},
             {{"Dept", "XR"}, {"Item", "NU01"}, {"Quantity", "1"}}, true},
            {"laboratory above its maximum", {kCulture}, 4, "4", {lbMax}, {{"Quantity", "1"}}, false},
            {"laboratory fraction", {kCulture}, 4, "2.5", {whole}, {{"Quantity", "1"}}, false},
            {"laboratory maximum", {kCulture}, 4, "3", {}, {{"Quantity", "3"}, {"Amount", "600"}}, true},
            {"zero", {kCare}, 4, "0", {aboveZero}, {{"Quantity", "1"}}, false},
            {"fraction", {kCare}, 4, "1.5", {whole}, {{"Quantity", "1"}}, false},
            {"half", {kCare}, 4, "1/2", {whole}, {{"Quantity", "1"}}, false},
            {"letters refused", {kCare}, 4, "2x", {QStringLiteral("2x is not a quantity.")}, {{"Quantity", "1"}, {"Amount", "100"}}, true},
            {"stock short", {kDrops}, 4, "6", {stock}, {{"Quantity", ""}}, true, stockOn},
            {"stock enough", {kDrops}, 4, "5", {}, {{"Quantity", "5"}, {"Amount", "300"}}, true, stockOn},
            {"stock check off: taken, with a word", {kDrops}, 4, "6", {"Only 3 of PARACETAMOL DROPS on hand. Charging 6 to DELA CRUZ (126001) leaves its stock at -3."},
             {{"Quantity", "6"}, {"Amount", "360"}}, true},
            {"unit price open", {{"NU", "NU01", "NURSING CARE", "2", "100", "200", "N"}}, 5, "50", {}, {{"UnitPrice", "50"}, {"Amount", "100"}}, true},
        };
        // A new ward per case keeps one case's settings and stock from reaching the next.
        for (const Case &c : cases) {
            AssessmentWard w;
            // The arrangement has to come before open so the form loads with it.
            if (c.arrange)
                c.arrange(w);
            frmAssessmentClinical &f = w.open();
            // Lines go into rows 1, 2 and so on; put grows the grid as needed.
            for (size_t i = 0; i < c.lines.size(); ++i)
                put(f, int(i) + 1, c.lines[i]);
            MessageScript ms;
            expectBoxes(ms, c.boxes);
            // Every case types into row 1.
            type(f, 1, c.col, c.typed);
            ms.verifyDone();
            checkCells(f, 1, c.after, c.name);
            // The editor must be hidden exactly when the case expects it not to be shown.
            QVERIFY2(f.txtEntry->isHidden() != c.editorShown, c.name);
        }
    }

    // The stock read is the row's own item, whatever was looked up last and wherever the
    // arrows came from.
    void stockOfTheRowsItem()
    {
        AssessmentWard w;
        w.setting("AllowZeroOnHand", 1);
        w.conn().Execute(QStringLiteral("UPDATE INVENTORY.tbInvOnHand SET OnHand = 5 WHERE ItemID = '123'"));
        frmAssessmentClinical &f = w.open();
        // Row 1 holds item 125, row 2 item 123, which has 5 on hand.
        put(f, 1, kEmpty);
        put(f, 2, kDrops);
        // Looking up 125 last makes the last-found drug differ from row 2's item; the quantity 5
        // is still taken because row 2's own item has 5.
        QVERIFY(DrugComponent()->Drug().SearchDrug(QStringLiteral("125"), QStringLiteral("PH01")));
        type(f, 2, 4, QStringLiteral("5"));
        QCOMPARE(f.cell(2, "Quantity"), QStringLiteral("5"));

        // Now 123 is looked up last while the Up arrow moves onto row 1's item 125, so the refusal
        // proves 125's stock of 0 was read.
        QVERIFY(DrugComponent()->Drug().SearchDrug(QStringLiteral("123"), QStringLiteral("PH01")));
        f.entry().Go(2, 4);
        QTest::keyClick(f.txtEntry, Qt::Key_Up);
        QCOMPARE(f.mshflexEntry->Row(), 1);
        MessageScript ms;
        ms.ok(QStringLiteral("Remaining stock is: 0"));
        QTest::keyClicks(f.txtEntry, QStringLiteral("1"));
        QTest::keyClick(f.txtEntry, Qt::Key_Return);
        ms.verifyDone();
        // The refused quantity leaves row 1's quantity blank.
        QCOMPARE(f.cell(1, "Quantity"), QString());
    }

    // PSI readings price the line; the mark and the answer stay on their row.
    void oxygenReadings()
    {
        // reading 0 makes readPSI close the dialog instead of answering; col is where the cursor
        // must end.
        struct Case {
            const char *name;
            qint32 reading;
            QString quantity, amount, flag;
            int col;
        };
        // Reading 150 gives amount 150, reading 80 gives the line's 100, and a closed dialog
        // leaves the quantity blank with amount 100, flag 0 and the cursor still on Quantity; the
        // quantity shows the reading with signNumber's leading space.
        for (const Case &c : {Case{"150", 150, " 150", "150", "1", 1}, Case{"80", 80, " 80", "100", "1", 1},
                              Case{"closed", 0, "", "100", "0", 4}}) {
            AssessmentWard w;
            frmAssessmentClinical &f = w.open();
            put(f, 1, kOxygen);
            MessageScript ms;
            ms.yes(QStringLiteral("Is this a PSI Oxygen?"));
            readPSI(c.reading);
            // The typed 3 never shows; the reading takes its place.
            type(f, 1, 4, QStringLiteral("3"));
            ms.verifyDone(); // no stat question after a closed dialog
            checkCells(f, 1, {{"Quantity", c.quantity}, {"Amount", c.amount}, {"PSIFlag", c.flag}}, c.name);
            QCOMPARE(f.mshflexEntry->Col(), c.col);
        }
    }

    // After a PSI line the unit price of every other line is stored, also on a fresh form.
    void pricesAfterAPSILine()
    {
        AssessmentWard w;
        // Lets the unit price column be typed into.
        w.hospital("isAllowEditAmount", 1);
        frmAssessmentClinical &f = w.open();
        put(f, 1, kOxygen);
        put(f, 2, {"NU", "NU01", "NURSING CARE", "2", "100", "200"});
        MessageScript ms;
        ms.yes(QStringLiteral("PSI"));
        readPSI(150);
        type(f, 1, 4, QStringLiteral("1"));
        // Row 2: 2 × 50 = 100.
        type(f, 2, 5, QStringLiteral("50"));
        QCOMPARE(f.cell(2, "Amount"), QStringLiteral("100"));
        type(f, 1, 5, QStringLiteral("50")); // the oxygen line's own price stays
        QCOMPARE(f.cell(1, "UnitPrice"), QStringLiteral("100"));
        ms.verifyDone();

        // open replaces the form, so the stored prices are checked on a new one: 3 × 40 = 120.
        frmAssessmentClinical &again = w.open();
        put(again, 1, {"NU", "NU01", "NURSING CARE", "3", "100", "300"});
        type(again, 1, 5, QStringLiteral("40"));
        QCOMPARE(again.cell(1, "Amount"), QStringLiteral("120"));
    }

    // Stat answers: price 100, quantity 2, rate 10; each line keeps its own answer.
    void statSurcharge()
    {
        // CashStatRate 10 adds 10 percent when the stat question is answered Yes.
        AssessmentWard w;
        w.hospital("isstat", 1);
        w.setting("CashStatRate", 10.0);
        w.hospital("isAllowEditAmount", 1);
        frmAssessmentClinical &f = w.open();
        put(f, 1, kCare);
        put(f, 2, kCare);
        // A different item on row 2 so the two care lines are separate charges.
        f.setCell(2, "Item", QStringLiteral("NU02"));
        put(f, 3, kOxygen);
        MessageScript ms;
        // One Yes for row 1 and one No for row 2; no further stat question is scripted for them.
        ms.yes(QStringLiteral("Is it Stat/Holiday?")).no(QStringLiteral("Is it Stat/Holiday?"));
        type(f, 1, 4, QStringLiteral("2"));
        // 2 × 100 = 200 plus 10% = 220.
        QCOMPARE(f.cell(1, "Amount"), QStringLiteral("220"));
        type(f, 2, 4, QStringLiteral("2"));
        QCOMPARE(f.cell(2, "Amount"), QStringLiteral("200"));
        type(f, 1, 5, QStringLiteral("50"));
        // New price 50: 2 × 50 = 100 plus the kept 10% = 110, without asking again.
        QCOMPARE(f.cell(1, "Amount"), QStringLiteral("110"));
        type(f, 2, 5, QStringLiteral("50"));
        QCOMPARE(f.cell(2, "Amount"), QStringLiteral("100"));
        // a PSI line: the surcharge on the reading's amount, never a hundredfold charge
        ms.yes(QStringLiteral("PSI")).yes(QStringLiteral("Stat"));
        readPSI(150);
        type(f, 3, 4, QStringLiteral("1"));
        // Reading 150 plus 10% = 165.
        QCOMPARE(f.cell(3, "Amount"), QStringLiteral("165"));
        ms.yes(QStringLiteral("PSI")).no(QStringLiteral("Stat"));
        readPSI(150);
        type(f, 3, 4, QStringLiteral("1"));
        // The same reading answered No stays 150.
        QCOMPARE(f.cell(3, "Amount"), QStringLiteral("150"));
        ms.verifyDone();
    }

    // Only a well-formed price above 0 is taken; the editor keeps what was typed.
    void unitPriceRefusals()
    {
        // Each typed price gets its own ward; kFee starts with a blank price.
        for (const QString &typed : {QStringLiteral("1/2"), QStringLiteral("1.2.3"), QString(), QStringLiteral("0")}) {
            AssessmentWard w;
            frmAssessmentClinical &f = w.open();
            put(f, 1, kFee);
            MessageScript ms;
            // no number is refused as in the other billing grids; a blank or 0 is no price above 0
            ms.ok(typed.contains(u'.') || typed.contains(u'/') ? typed + QStringLiteral(" is not a price.")
                                                                : QStringLiteral("Quantity should be greater than zero(0)."));
            type(f, 1, 5, typed);
            ms.verifyDone();
            // A refused price leaves the cell blank.
            QCOMPARE(f.cell(1, "UnitPrice"), QString());
            QVERIFY(!f.txtEntry->isHidden());
            QCOMPARE(f.txtEntry->text(), typed);
        }
    }

    // Where Enter and the arrows take the editor.
    void cursorPaths()
    {
        // showAmount and editAmount set IsShowAmount and isAllowEditAmount; to is the expected row
        // and column after Enter.
        struct Case {
            const char *name;
            int showAmount, editAmount;
            Line line;
            int col;
            QString typed;
            std::pair<int, int> to;
        };
        const Line open{"NU", "NU01", "NURSING CARE", "1", "100", "100", "N"};
        for (const Case &c : {Case{"price fixed", 1, 0, kCare, 4, "1", {2, 1}}, Case{"price open", 1, 0, open, 4, "1", {1, 5}},
                              Case{"amounts hidden", 0, 0, open, 4, "1", {2, 1}},
                              Case{"open price", 1, 0, open, 5, "90", {2, 1}}, Case{"doctor", 1, 0, kFee, 4, "1", {1, 5}},
                              Case{"department", 1, 0, kCare, 1, "NU", {1, 2}}, Case{"edit allowed", 1, 1, kCare, 4, "1", {1, 5}}}) {
            AssessmentWard w;
            w.hospital("IsShowAmount", c.showAmount);
            w.hospital("isAllowEditAmount", c.editAmount);
            frmAssessmentClinical &f = w.open();
            put(f, 1, c.line);
            type(f, 1, c.col, c.typed);
            QVERIFY2(std::pair(f.mshflexEntry->Row(), f.mshflexEntry->Col()) == c.to, c.name);
        }

        AssessmentWard w;
        frmAssessmentClinical &f = w.open();
        put(f, 1, kCare);
        // Row 2 has only a department, so its description and later columns are closed to the
        // editor.
        put(f, 2, {"NU", "", "", "", "", ""});
        put(f, 3, kCulture);
        // Places the cursor, presses one key and returns where the cursor ended.
        auto press = [&f](int row, int col, Qt::Key key) {
            f.entry().Go(row, col);
            QTest::keyClick(f.txtEntry, key);
            return std::pair(f.mshflexEntry->Row(), f.mshflexEntry->Col());
        };
        // Up on the first row stays put.
        QCOMPARE(press(1, 1, Qt::Key_Up), std::pair(1, 1));
        QCOMPARE(press(3, 1, Qt::Key_Down), std::pair(3, 1));   // the last row
        QCOMPARE(press(1, 5, Qt::Key_Down), std::pair(1, 5));   // prices are not edited
        QCOMPARE(press(3, 4, Qt::Key_Up), std::pair(3, 4));     // no description above
        QCOMPARE(press(3, 2, Qt::Key_Up), std::pair(2, 2));     // a department is enough here
        QCOMPARE(press(1, 4, Qt::Key_Down), std::pair(1, 4));   // no description below
        // Dept.Code needs no earlier value, so Down reaches row 2.
        QCOMPARE(press(1, 1, Qt::Key_Down), std::pair(2, 1));
    }

    // The number rules of the grid cells.
    void numberRules()
    {
        // lenient is db::val's result and the value strictMoney must return when it accepts;
        // strict says whether it accepts.
        struct Case {
            QString text;
            double lenient;
            bool strict;
        };
        // Trailing slash, blank and letters are refused by strictMoney; a leading space, -0 and
        // 1e15 are accepted.
        for (const Case &c : {Case{"120/", 120, false}, Case{"", 0, false}, Case{"abc", 0, false}, Case{" 1.5", 1.5, true},
                              Case{"-0", 0, true}, Case{"1000000000000000", 1e15, true}}) {
            QCOMPARE(db::val(c.text), c.lenient);
            bool refused = false;
            // strictMoney signals a refusal by throwing NotANumber.
            try {
                QCOMPARE(strictMoney(c.text, QStringLiteral("price")).toDouble(), c.lenient);
            } catch (const NotANumber &) {
                refused = true;
            }
            QVERIFY2(refused != c.strict, qPrintable(c.text));
        }
        // 22000 centavos is 220.00, printed without decimals; 150 centavos prints as 1.5.
        QCOMPARE(chargeNumber(db::Money::fromCentavos(22000)), QStringLiteral("220"));
        QCOMPARE(chargeNumber(db::Money::fromCentavos(150)), QStringLiteral("1.5"));
        // signNumber leads a non-negative number with a space, prints -0.0 as " 0" and large
        // values in exponent form.
        QCOMPARE(signNumber(3), QStringLiteral(" 3"));
        QCOMPARE(signNumber(-0.0), QStringLiteral(" 0"));
        QCOMPARE(signNumber(-2.5), QStringLiteral("-2.5"));
        QCOMPARE(signNumber(1e15), QStringLiteral(" 1e+15"));
    }
};

NURSERY_TEST(AssessmentEditorTest)
#include "AssessmentEditorTest.moc"
