/*
 * Tests how the charge editor handles the quantity, unit price and amount cells of grid row 1, and
 * how Up and Down move between rows. Each test opens a fresh EditorWard and seeds row 1 through
 * put with one of the Row constants. It then scripts every expected message box with
 * MessageScript, or queues a dialog handler with whenShown, and only after that drives the cell
 * editor with enter. The boxes and dialogs appear during enter, so they must be scripted first.
 * Data-driven slots pair a _data function with QFETCH columns, and an Arrange lambda changes
 * settings before w.open() creates the window.
 */
#include "billing/EditorFixture.h"
#include "billing/engine/EntryGridColumns.h"
#include "billing/charges/oxygen/frmPSIReading.h"
#include "billing/dialogs/frmMeals.h"
#include "components/drugs/Drug.h"
#include "foundation/state/answers/ChargeAnswers.h"
#include "foundation/users/frmSupervisorAccessCode.h"
#include "platform/db/values/Numeric.h"
#include "support/Modal.h"
#include "support/TestRegistry.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

using billingtest::cellOf;
using billingtest::EditorWard;
using billingtest::enter;
using billingtest::readPSI;
using billingtest::setCellOf;
using testsupport::MessageScript;

namespace {

using Arrange = std::function<void(EditorWard &)>;

// The cells put writes, kept as text the way the grid holds them; quantity and price are parsed
// with db::val only to work out the amount.
struct Row {
    QString dept, item, description, quantity, price;
};

// Row 1 as the look-up leaves it: quantity, unit price and look-up price, the amount of them.
void put(frmCharge &f, const Row &r)
{
    setCellOf(f, 1, "Dept", r.dept);
    setCellOf(f, 1, "Item", r.item);
    setCellOf(f, 1, "Description", r.description);
    setCellOf(f, 1, "Quantity", r.quantity);
    setCellOf(f, 1, "UnitPrice", r.price);
    // The look-up price starts equal to the unit price, so the unit-price floor in unitPrice is
    // the row's own price; for the care row that floor is 350.
    setCellOf(f, 1, "LookUpPrice", r.price);
    // The amount is quantity times price, so kFee gives 2 x 400 = 800 and every other constant
    // gives 1 x price.
    setCellOf(f, 1, "Amount", QString::number(db::val(r.quantity) * db::val(r.price)));
    // Only a "PH" row gets a location. PH01 is the same location stockAndMarkup searches the drug
    // component under.
    if (r.dept == QLatin1String("PH"))
        setCellOf(f, 1, "Location", QStringLiteral("PH01"));
}

// Rows shared by the tests. kDrops is the only one that gets a location, and kFee is the only one
// with a quantity above 1.
const Row kCare{"NU", "NU01", "NURSING CARE", "1", "100"};
const Row kDrops{"PH", "123", "PARACETAMOL DROPS", "1", "50"};
const Row kOxygen{"OX", "OX001", "OXYGEN PSI", "1", "100"};
const Row kMeal{"NR", "NR01", "ROOM SERVICE", "1", "100"};
const Row kFee{"DR", "D001", "SANTOS, JOSE", "2", "400"};

} // namespace

// These declarations let QVariant, and so QFETCH, carry the Arrange lambdas and Row values through
// the QTest data columns.
Q_DECLARE_METATYPE(Arrange)
Q_DECLARE_METATYPE(Row)

class ChargeQuantityTest : public QObject {
    Q_OBJECT
private slots:
    // Quantities that are refused keep the cell's text; the editor shows it again, or what was
    // typed when it is no number at all, for its correction.
    void refused_data()
    {
        // typed goes into column 4, the quantity column here; box is the one OK box expected;
        // shown is what the editor must show afterwards.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("shown");
        // A fraction is refused and the editor shows the cell's previous text "1", not what was
        // typed.
        QTest::newRow("1.5") << "1.5" << "You are only allowed to enter whole number for quantity." << "1";
        QTest::newRow("0") << "0" << "Quantity should be greater than zero(0)." << "1";
        QTest::newRow("empty") << "" << "Quantity should be greater than zero(0)." << "1";
        // Text that is not a number is shown back as typed, so the nurse can correct it.
        QTest::newRow("abc") << "abc" << "abc is not a quantity." << "abc";
        QTest::newRow("25o0") << "25o0" << "25o0 is not a quantity." << "25o0";
    }
    void refused()
    {
        QFETCH(QString, typed);
        QFETCH(QString, box);
        QFETCH(QString, shown);
        EditorWard w;
        frmCharge &f = w.open();
        put(f, kCare);
        MessageScript ms;
        // The box must be scripted before enter, because the editor shows it during that call.
        ms.ok(box);
        enter(f, 1, 4, typed);
        ms.verifyDone();
        // A refusal leaves the cells as put wrote them: quantity 1 and amount 1 x 100 = 100.
        QCOMPARE(cellOf(f, 1, "Quantity"), QStringLiteral("1"));
        QCOMPARE(cellOf(f, 1, "Amount"), QStringLiteral("100"));
        // The editor stays open on column 4 instead of moving on.
        QCOMPARE(std::pair(f.mshflexEntry->Col(), f.txtEntry->text()), std::pair(4, shown));
        QVERIFY(!f.txtEntry->isHidden());
    }

    // The stock of the row's own item, even after another item was looked up; the markup of
    // list-cost items but for client TOLV.
    void stockAndMarkup_data()
    {
        QTest::addColumn<Arrange>("arrange");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("amount");
        // Rows that use this lambda turn the stock rule on; the rows marked "stock rule off" pass
        // a lambda that sets nothing.
        const Arrange stockRule = [](EditorWard &w) { w.setting("AllowZeroOnHand", 1); };
        // With 3 on hand, 3 x 50 = 150 passes without a box.
        QTest::newRow("3 of 3") << stockRule << "3" << QStringList{} << "3" << "150";
        // 4 of 3 is refused. The quantity cell is left empty and the amount keeps the 1 x 50 that
        // put wrote.
        QTest::newRow("4 of 3") << stockRule << "4" << QStringList{"Stock is not enough for the quantity entered. Remaining stock is: 3"}
                                << "" << "50";
        // taken, but the nurse is told what the stock will show
        QTest::newRow("4, stock rule off") << Arrange([](EditorWard &) {}) << "4"
                                           << QStringList{"Only 3 of PARACETAMOL DROPS on hand. Charging 4 to DELA CRUZ (126001) leaves its stock at -1."} << "4"
                                           << "200";
        // With the rule off, 3 passes silently, while 4 passes with a warning and 4 x 50 = 200.
        QTest::newRow("3, stock rule off") << Arrange([](EditorWard &) {}) << "3" << QStringList{} << "3" << "150";
        // A markup of 10 % on 2 x 50 = 100 gives 110. The earlier rows get no markup because
        // islistcost is not set.
        QTest::newRow("markup 10") << Arrange([](EditorWard &w) { w.setting("islistcost", 1); }) << "2" << QStringList{} << "2" << "110";
        // The same list-cost setting with this client name applies no markup, so the amount stays
        // 2 x 50 = 100.
        QTest::newRow("markup, client TOLV") << Arrange([](EditorWard &w) {
            w.setting("islistcost", 1);
            w.setting("ClientName", "TOLV");
        }) << "2" << QStringList{} << "2" << "100";
    }
    void stockAndMarkup()
    {
        QFETCH(Arrange, arrange);
        QFETCH(QString, typed);
        QFETCH(QStringList, boxes);
        QFETCH(QString, quantity);
        QFETCH(QString, amount);
        EditorWard w;
        // arrange runs before open, so each row's settings are in place before the window is
        // created.
        arrange(w);
        frmCharge &f = w.open();
        // Markup is switched on at 10.00 % for every row; islistcost and the client name decide
        // whether it shows in the amount.
        f.MarkupApplies = true;
        f.MarkupPercent = QStringLiteral("10.00");
        put(f, kDrops);
        // another row's look-up left an item without stock in the component
        QVERIFY(DrugComponent()->Drug().SearchDrug(QStringLiteral("125"), QStringLiteral("PH01")));
        MessageScript ms;
        // expectBoxes scripts the given boxes in order; an empty list scripts none.
        billingtest::expectBoxes(ms, boxes);
        enter(f, 1, 4, typed);
        ms.verifyDone();
        QCOMPARE(cellOf(f, 1, "Quantity"), quantity);
        QCOMPARE(cellOf(f, 1, "Amount"), amount);
    }

    // Oxygen: a plain line takes any quantity; a PSI line the reading, priced per 100 PSI
    // with one unit at least, or by the reading with computation type 1.
    void oxygen_data()
    {
        QTest::addColumn<bool>("psi");
        QTest::addColumn<int>("reading");
        QTest::addColumn<int>("computation");
        QTest::addColumn<QStringList>("expected"); // quantity, amount, PSI flag
        // Answering No makes a plain line, so the typed 5 gives 5 x 100 = 500 and the PSI flag
        // stays 0.
        QTest::newRow("answered No") << false << 0 << 0 << QStringList{"5", "500", "0"};
        // The quantity becomes the reading with a leading space, and the amount is priced per 100
        // PSI: 250 / 100 x 100 = 250.
        QTest::newRow("PSI 250") << true << 250 << 0 << QStringList{" 250", "250", "1"};
        // A reading of 40 is less than 100 PSI but still charges one unit, 100.
        QTest::newRow("PSI 40") << true << 40 << 0 << QStringList{" 40", "100", "1"};
        // A zero reading falls back to a plain line of quantity 1 with the flag cleared, even
        // though the typed value was 5.
        QTest::newRow("no reading") << true << 0 << 0 << QStringList{"1", "100", "0"};
        // Computation type 1 prices by the reading itself: 40 x 100 = 4000.
        QTest::newRow("type 1, PSI 40") << true << 40 << 1 << QStringList{" 40", "4000", "1"};
    }
    void oxygen()
    {
        QFETCH(bool, psi);
        QFETCH(int, reading);
        QFETCH(int, computation);
        QFETCH(QStringList, expected);
        EditorWard w;
        // The computation type is set before open, like every other setting.
        w.setting("PSIOxygenComputationType", computation);
        frmCharge &f = w.open();
        put(f, kOxygen);
        MessageScript ms;
        ms.answer(psi ? ui::Answer::Yes : ui::Answer::No, QStringLiteral("Is this a PSI Oxygen?"));
        // readPSI queues the answer of the reading dialog, which opens after Yes during enter.
        if (psi)
            readPSI(reading);
        enter(f, 1, 4, QStringLiteral("5"));
        ms.verifyDone();
        // Every row checks the PSI question's default button, whichever answer the script gives.
        QCOMPARE(ms.boxes().front().defaultButton, 2);
        QCOMPARE((QStringList{cellOf(f, 1, "Quantity"), cellOf(f, 1, "Amount"), cellOf(f, 1, "PSIFlag")}), expected);
    }

    // Stat/holiday adds the unit price's percentage once per line to the amount already
    // worked out, markup and PSI amounts included.
    void stat_data()
    {
        QTest::addColumn<Row>("row");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<int>("reading"); // > 0: a PSI line
        QTest::addColumn<QString>("amount");
        // 3 x 100 = 300, plus 30 % of the unit price 100 added once: 330.
        QTest::newRow("3 x 100, Yes") << kCare << true << 0 << "330";
        QTest::newRow("3 x 100, No") << kCare << false << 0 << "300";
        QTest::newRow("markup line, Yes") << kDrops << true << 0 << "180"; // 3 x 50 + 10 %, then 15
        // The PSI amount 250, plus 30 % of the unit price 100: 280.
        QTest::newRow("PSI 250, Yes") << kOxygen << true << 250 << "280";
    }
    void stat()
    {
        QFETCH(Row, row);
        QFETCH(bool, yes);
        QFETCH(int, reading);
        QFETCH(QString, amount);
        EditorWard w;
        // The stat rule at rate 30 and list cost are on for every row, so the drops row also
        // carries the 10 % markup.
        w.setting("isstat", 1);
        w.setting("CashStatRate", 30);
        w.setting("islistcost", 1);
        frmCharge &f = w.open();
        f.MarkupApplies = true;
        f.MarkupPercent = QStringLiteral("10");
        put(f, row);
        MessageScript ms;
        // An oxygen line asks the PSI question before the stat question, so it is scripted first.
        if (row.dept == QLatin1String("OX")) {
            ms.yes(QStringLiteral("Is this a PSI Oxygen?"));
            readPSI(reading);
        }
        ms.answer(yes ? ui::Answer::Yes : ui::Answer::No, QStringLiteral("Is it Stat/Holiday?"));
        enter(f, 1, 4, QStringLiteral("3"));
        ms.verifyDone();
        QCOMPARE(cellOf(f, 1, "Amount"), amount);
        // The answer is also kept in the global gStatHoliday as "Y" or "N".
        QCOMPARE(gStatHoliday, yes ? QStringLiteral("Y") : QStringLiteral("N"));
    }

    // The meals dialog on an "NR" line: its amount is added to the line and shown again the
    // next time; Clear empties it; an amount that is not a number, or past what a line keeps,
    // is refused.
    void meals()
    {
        EditorWard w;
        w.parameter("ShowNRMealDoctors", "1");
        frmCharge &f = w.open();
        put(f, kMeal);
        // The dialog is a single instance. whenShown runs its handler when that instance is next
        // shown during enter.
        frmMeals &d = frmMeals::instance();
        QStringList seen;
        // amount and remarks are captured by value because the handler runs later, inside enter,
        // after answer has returned.
        auto answer = [&](const QString &amount, const QString &remarks) {
            testsupport::whenShown(d, [&d, &seen, amount, remarks] {
                seen << d.lblProcedure->text() << d.txtAmount->text() << d.txtRemarks->text();
                d.txtAmount->setText(amount);
                d.txtRemarks->setText(remarks);
                d.cmdOK->click();
            });
        };
        answer(QStringLiteral("150"), QStringLiteral("FOR 2 DOCTORS"));
        enter(f, 1, 4, QStringLiteral("3"));
        // On its first showing the dialog starts at amount "0" with no remarks.
        QCOMPARE(seen, (QStringList{"Procedure: ROOM SERVICE", "0", ""}));
        // The meal amount is added on top of the line: 3 x 100 + 150 = 450.
        QCOMPARE((QStringList{cellOf(f, 1, "Amount"), cellOf(f, 1, "MealAmount"), cellOf(f, 1, "MealRemarks")}),
                 (QStringList{"450", "150", "FOR 2 DOCTORS"}));

        seen.clear();
        // A second entry on the same line reopens the dialog with the kept amount and remarks.
        answer(QStringLiteral("150"), QStringLiteral("FOR 2 DOCTORS"));
        enter(f, 1, 4, QStringLiteral("3"));
        QCOMPARE(seen.mid(1), (QStringList{"150", "FOR 2 DOCTORS"}));
        // Re-entering the same meal does not add it twice: the amount is still 3 x 100 + 150.
        QCOMPARE(cellOf(f, 1, "Amount"), QStringLiteral("450"));

        // Clear, then a text that is no amount, then an emptied box
        testsupport::whenShown(d, [&d] {
            // Clear resets amount and remarks and does not stay checked itself.
            d.chkClear->click();
            QVERIFY(!d.chkClear->isChecked());
            QCOMPARE(std::pair(d.txtAmount->text(), d.txtRemarks->text()), std::pair(QStringLiteral("0"), QString()));
            // Each bad text gets its own script, and the dialog stays open after each refusal.
            for (const char *bad : {"1.2.3", "5/"}) {
                MessageScript ms;
                ms.ok(QStringLiteral("Please enter the amount of the doctors' meals.\n\n\"%1\" is not a number").arg(QLatin1String(bad)));
                d.txtAmount->setText(QLatin1String(bad));
                d.cmdOK->click();
                ms.verifyDone();
                QVERIFY(d.isVisible());
            }
            {
                // taken whole, never cut at ten figures, and refused past what the line can keep
                MessageScript ms;
                ms.ok(QStringLiteral("Amount must be between 0.00 and 9,999,999,999.99."));
                // keyClicks types key by key, so any length limit on the field would shorten the
                // 11 digits; the text must stay whole.
                QTest::keyClicks(d.txtAmount, QStringLiteral("99999999999"));
                QCOMPARE(d.txtAmount->text(), QStringLiteral("99999999999"));
                d.cmdOK->click();
                ms.verifyDone();
                QVERIFY(d.isVisible());
            }
            // An emptied amount is taken as zero, so the line drops back to 3 x 100 = 300 with no
            // meal and no remarks.
            d.txtAmount->clear();
            d.cmdOK->click();
        });
        enter(f, 1, 4, QStringLiteral("3"));
        QCOMPARE((QStringList{cellOf(f, 1, "Amount"), cellOf(f, 1, "MealAmount"), cellOf(f, 1, "MealRemarks")}),
                 (QStringList{"300", "0", ""}));
    }

    // The unit price: not below the look-up price; a change asks a supervisor once per line
    // when the rule is on, never on a doctor's line.
    void unitPrice_data()
    {
        QTest::addColumn<Row>("row");
        QTest::addColumn<bool>("supervisorRule");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("signIn"); // -1 not asked, 0 closed, 1 signed in
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("expected"); // unit price, amount, supervisor, editor's column
        // A row whose look-up price is 350: 2 x 350 = 700.
        const Row care{"NU", "NU01", "NURSING CARE", "2", "350"};
        QTest::newRow("equal") << care << true << "350" << -1 << QStringList{} << QStringList{"350", "700", "", "1"};
        // Below the look-up price is refused. The cell keeps 350 and the editor stays on column 5.
        QTest::newRow("lower") << care << true << "300" << -1 << QStringList{"Unit Price should be greater >= 350"}
                               << QStringList{"350", "700", "", "5"};
        // The thousands separator is accepted: 1,400 becomes 1400 and 2 x 1400 = 2800.
        QTest::newRow("higher, no rule") << care << false << "1,400" << -1 << QStringList{} << QStringList{"1400", "2800", "", "1"};
        QTest::newRow("higher, supervisor") << care << true << "400" << 1 << QStringList{} << QStringList{"400", "800", "S001", "1"};
        QTest::newRow("higher, supervisor closed") << care << true << "400" << 0 << QStringList{} << QStringList{"350", "700", "", "5"};
        // kFee asks no supervisor even with the rule on, so 2 x 450 = 900 is taken directly.
        QTest::newRow("doctor's line") << kFee << true << "450" << -1 << QStringList{} << QStringList{"450", "900", "", "1"};
    }
    void unitPrice()
    {
        QFETCH(Row, row);
        QFETCH(bool, supervisorRule);
        QFETCH(QString, typed);
        QFETCH(int, signIn);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, expected);
        EditorWard w;
        // Amount editing is allowed hospital-wide for every row; only the supervisor rule varies.
        w.hospital("isAllowEditAmount", 1);
        if (supervisorRule)
            w.parameter("NICUSupervisorEditAmountPostCharge", "1");
        // S001 is the supervisor who signs in with "super" in the sign-in rows.
        fixtures::addNurse(w.conn(), QStringLiteral("S001"), QStringLiteral("super"), QStringLiteral("|29"));
        frmCharge &f = w.open();
        put(f, row);
        frmSupervisorAccessCode &s = frmSupervisorAccessCode::instance();
        int asked = 0;
        // A handler is queued only where the dialog is expected; with signIn -1 none is queued.
        if (signIn >= 0)
            testsupport::whenShown(s, [&s, &asked, signIn] {
                ++asked;
                if (signIn == 0) {
                    // cmdOption_1 leaves the dialog without signing in; cmdOption_0 submits the
                    // user and access code.
                    s.cmdOption_1->click();
                    return;
                }
                s.txtUserID->setText(QStringLiteral("S001"));
                s.txtAccessCode->setText(QStringLiteral("super"));
                s.cmdOption_0->click();
            });
        MessageScript ms;
        billingtest::expectBoxes(ms, boxes);
        enter(f, 1, 5, typed);
        ms.verifyDone();
        // The expected count is 1 when the dialog is closed (0 + 1) or signed in (max gives 1),
        // and 0 when it was not expected (-1).
        QCOMPARE(asked, std::max(signIn, 0) + (signIn == 0 ? 1 : 0));
        QCOMPARE((QStringList{cellOf(f, 1, "UnitPrice"), cellOf(f, 1, "Amount"), cellOf(f, 1, "PSIFlag"),
                              QString::number(f.mshflexEntry->Col())}),
                 expected);
        // When the editor stays on column 5, it shows the look-up price 350 again.
        if (expected[3] == QLatin1String("5"))
            QCOMPARE(f.txtEntry->text(), QStringLiteral("350"));
        if (signIn == 1) { // approved once: a later change on the line is not asked again
            // No handler is queued for this second change, so it passes only if the supervisor is
            // not asked again.
            enter(f, 1, 5, QStringLiteral("500"));
            QCOMPARE(cellOf(f, 1, "UnitPrice"), QStringLiteral("500"));
        }
    }

    // The amount: any amount above 0 on an unpriced line, spread over the quantity; not
    // below quantity x unit price; an oxygen line writes nothing.
    void amount_data()
    {
        QTest::addColumn<Row>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("expected"); // unit price, amount, editor's text
        // On an unpriced line, the amount is spread over the quantity: 500 / 2 = 250 per unit.
        QTest::newRow("price 0") << Row{"NU", "NU01", "NURSING CARE", "2", "0"} << "500" << QStringList{} << QStringList{"250", "500"};
        // The floor is 2 x 100 = 200. 150 is refused, and both the cell and the editor show 200.
        QTest::newRow("below the floor") << Row{"NU", "NU01", "NURSING CARE", "2", "100"} << "150"
                                         << QStringList{"Total amount should be greater than or equal to QTY * Unit Price."}
                                         << QStringList{"100", "200", "200"};
        // Above the floor, the amount is kept as typed and the unit price is not recomputed.
        QTest::newRow("above the floor") << Row{"NU", "NU01", "NURSING CARE", "2", "100"} << "250" << QStringList{}
                                         << QStringList{"100", "250"};
        // Zero is refused, and the editor keeps the typed "0".
        QTest::newRow("0") << Row{"NU", "NU01", "NURSING CARE", "2", "100"} << "0" << QStringList{"Amount should be greater than zero(0)."}
                           << QStringList{"100", "200", "0"};
        // On an oxygen line the typed 999 changes neither cell.
        QTest::newRow("oxygen") << kOxygen << "999" << QStringList{} << QStringList{"100", "100"};
    }
    void amount()
    {
        QFETCH(Row, row);
        QFETCH(QString, typed);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, expected);
        EditorWard w;
        frmCharge &f = w.open();
        put(f, row);
        // the amount column is locked in this window: the step is driven directly
        f.mshflexEntry->setRow(1);
        f.mshflexEntry->setCol(6);
        f.txtEntry->setText(typed);
        MessageScript ms;
        billingtest::expectBoxes(ms, boxes);
        // Enter returns whether the editor moved on, which happens only when no box was shown.
        const bool advanced = f.cellEditor().Enter(6);
        ms.verifyDone();
        QCOMPARE(advanced, boxes.isEmpty());
        QCOMPARE(cellOf(f, 1, "UnitPrice"), expected[0]);
        QCOMPARE(cellOf(f, 1, "Amount"), expected[1]);
        // Only the refusal rows carry a third entry, the editor's text.
        if (expected.size() > 2)
            QCOMPARE(f.txtEntry->text(), expected[2]);
    }

    // A unit price that is not a number is refused with a message and the row stays.
    void notANumber()
    {
        EditorWard w;
        frmCharge &f = w.open();
        put(f, kCare);
        // A unit price that is not a number is put in the cell; entering the quantity is what
        // reads it.
        setCellOf(f, 1, "UnitPrice", QStringLiteral("12x"));
        MessageScript ms;
        ms.ok(QStringLiteral("The unit price \"12x\" is not a number."));
        enter(f, 1, 4, QStringLiteral("3"));
        ms.verifyDone();
        QCOMPARE(ms.last().title, QStringLiteral("Notification"));
        // The refused row keeps quantity 1 and amount 100.
        QCOMPARE(std::pair(cellOf(f, 1, "Quantity"), cellOf(f, 1, "Amount")), std::pair(QStringLiteral("1"), QStringLiteral("100")));
        QVERIFY(frmCharge::isLoaded());
    }

    // Up and Down: not past the first or last row, and not into a row whose department or
    // description the column needs, nor onto a locked unit price.
    void upDown_data()
    {
        QTest::addColumn<int>("fromRow");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("toRow");
        // Up on the first row stays on row 1.
        QTest::newRow("Up on row 1") << 1 << 2 << int(Qt::Key_Up) << 1;
        QTest::newRow("Down on the last row") << 3 << 1 << int(Qt::Key_Down) << 3;
        // Row 2 has only a department. The quantity column needs a description, so the move is
        // refused; the item column in the next case does not.
        QTest::newRow("Down into a row without description, quantity") << 1 << 4 << int(Qt::Key_Down) << 1;
        QTest::newRow("Down into a row without description, item") << 1 << 2 << int(Qt::Key_Down) << 2;
        // Row 3 is emptied for this case, so the item column refuses it while the department
        // column in the next case allows it.
        QTest::newRow("Down into a row without department, item") << 2 << 2 << int(Qt::Key_Down) << 2;
        QTest::newRow("Down into a row without department, department") << 2 << 1 << int(Qt::Key_Down) << 3;
        // Row 4 is a "DR" copy of row 1; Up from its unit price to row 3 is refused.
        QTest::newRow("Up from a fee's price onto a locked price") << 4 << 5 << int(Qt::Key_Up) << 4;
    }
    void upDown()
    {
        QFETCH(int, fromRow);
        QFETCH(int, col);
        QFETCH(int, key);
        QFETCH(int, toRow);
        EditorWard w;
        frmCharge &f = w.open();
        put(f, kCare);
        // Row 1 is the care row, row 2 has only department "NU", row 3 is a full care row, and row
        // 4 copies row 1 under "DR".
        f.mshflexEntry->setRows(5);
        setCellOf(f, 2, "Dept", QStringLiteral("NU"));
        for (const char *k : {"Dept", "Item", "Description", "Quantity", "UnitPrice"})
            setCellOf(f, 4, k, cellOf(f, 1, k));
        setCellOf(f, 4, "Dept", QStringLiteral("DR"));
        setCellOf(f, 3, "Dept", QStringLiteral("NU"));
        setCellOf(f, 3, "Item", QStringLiteral("NU01"));
        setCellOf(f, 3, "Description", QStringLiteral("NURSING CARE"));
        // Row 3 is emptied whenever a case starts on row 2 or row 3, or ends on row 3.
        if (fromRow == 2 || toRow == 3 || fromRow == 3) { // row 3 without department
            for (const char *k : {"Dept", "Item", "Description"})
                setCellOf(f, 3, k, QString());
        }
        if (fromRow == 3)
            f.mshflexEntry->setRows(4);
        // The test checks that Go reached the starting row, so a failed move later is not mistaken
        // for a wrong start.
        f.entry().Go(fromRow, col);
        QCOMPARE(f.mshflexEntry->Row(), fromRow);
        // The text typed before the key must not be written into the starting row's Dept cell,
        // which is checked at the end.
        f.txtEntry->setText(QStringLiteral("TYPED"));
        QTest::keyClick(f.txtEntry, Qt::Key(key));
        QCOMPARE(f.mshflexEntry->Row(), toRow);
        QCOMPARE(f.mshflexEntry->Col(), col);
        QVERIFY(!EntryGridColumns().text(*f.mshflexEntry, fromRow, "Dept").contains(QLatin1String("TYPED")));
    }
};

NURSERY_TEST(ChargeQuantityTest)
#include "ChargeQuantityTest.moc"
