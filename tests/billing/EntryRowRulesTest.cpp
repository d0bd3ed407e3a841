// The entry-row rules the four billing grids share: the arithmetic and line rules by table,
// and each rule in each of the four windows as one table, driven through the windows' own
// editors and commands.
#include "billing/EntryRowRules.h"
#include "billing/engine/EntryGridColumns.h"
#include "billing/assessment/AssessmentFixture.h"
#include "billing/cash/CashFixture.h"
#include "billing/receivable/frmRecievable.h"
#include "components/search/PatientSearch.h"
#include "foundation/Globals.h"
#include "foundation/state/Receivable.h"
#include "platform/ui/EntryGrid.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"
#include "support/ValidateAs.h"

#include <QLineEdit>
#include <QPushButton>

using billingtest::EditorWard;
using testsupport::MessageScript;

namespace {

// Throws std::invalid_argument when the parse flag stays false, so a mistyped table literal fails
// the test instead of silently testing a zero.
db::Money money(const char *text)
{
    bool ok = false;
    const db::Money m = db::Money::parse(QLatin1String(text), &ok);
    if (!ok)
        throw std::invalid_argument(text);
    return m;
}

// Reads a quantity with no failure check; the rows here only pass plain whole numbers such as 2, 3
// and 203.
db::Quantity quantity(const char *text)
{
    return db::Quantity::read(QLatin1String(text));
}

// One of the four entry windows, opened on the assessment ward, as the table drives it.
class EntryWindow {
public:
    virtual ~EntryWindow() = default;
    // Opens windows 0 to 3 in the same order as the window names in sameAnswerInEachWindow_data:
    // post charges, receivable, cash assessment, then clinical assessment for any other index.
    static std::unique_ptr<EntryWindow> open(int window, assessmenttest::AssessmentWard &ward);

    virtual ui::FlexGrid &grid() = 0;
    virtual QLineEdit &editor() = 0;
    virtual ui::EntryGrid &entry() = 0;
    virtual const ui::ColumnTable &table() = 0;
    virtual QPushButton &button(int index) = 0;
    // The first box a save with lines to post shows, answered so that nothing is written.
    virtual void expectSaveAsked(MessageScript &ms) = 0;

    // Goes through the window's own column table, so a key such as "Amount" finds its column in
    // each of the four layouts.
    QString cell(int row, const char *key) { return table().text(grid(), row, key); }
    // Row `row` as the editor leaves a line: dept, item, description, quantity, price, amount.
    void put(int row, const QStringList &cells)
    {
        // Grows the grid one row at a time up to `row`, setting the row counter and a label of a
        // space and the row number in column 0 for each new row. For example, put(3, …) on a grid
        // of 2 rows adds rows 2 and 3; existing rows are left alone.
        for (int r = grid().Rows(); r <= row; ++r) {
            grid().setRows(r + 1);
            entry().setRowCounter(r);
            grid().setTextMatrix(r, 0, u' ' + QString::number(r));
        }
        // `cells` must hold at least six entries in this key order; any extra entries are ignored.
        const char *keys[] = {"Dept", "Item", "Description", "Quantity", "UnitPrice", "Amount"};
        for (int i = 0; i < 6; ++i)
            table().setText(grid(), row, keys[i], cells[i]);
    }
    // Selecting all and pressing Delete first makes the typed text replace the cell's value rather
    // than extend it; Return then hands it to the window's own checks.
    void type(int row, int col, const QString &text)
    {
        entry().Go(row, col);
        editor().selectAll();
        QTest::keyClick(&editor(), Qt::Key_Delete);
        QTest::keyClicks(&editor(), text);
        QTest::keyClick(&editor(), Qt::Key_Return);
    }
};

// Adapts any form exposing mshflexEntry, txtEntry, entry() and Command1; it keeps a reference, so
// the form must outlive the adapter.
template <class Form>
class WindowOf : public EntryWindow {
public:
    explicit WindowOf(Form &f) : f(f) {}
    ui::FlexGrid &grid() override { return *f.mshflexEntry; }
    QLineEdit &editor() override { return *f.txtEntry; }
    ui::EntryGrid &entry() override { return f.entry(); }
    // The charge window's grid is laid out by EntryGridColumns, the other forms by their static
    // columns().
    const ui::ColumnTable &table() override
    {
        if constexpr (std::is_same_v<Form, frmCharge>)
            return EntryGridColumns();
        else
            return Form::columns();
    }
    QPushButton &button(int index) override { return *f.Command1[index]; }
    // The charge window says "items", the others "item(s)"; the box is matched by this text.
    void expectSaveAsked(MessageScript &ms) override
    {
        if constexpr (std::is_same_v<Form, frmCharge>) {
            ms.no(QStringLiteral("Please verify that the items entered are true and correct."));
        } else {
            ms.no(QStringLiteral("Please verify that the item(s) entered are true and correct."));
        }
    }

private:
    Form &f;
};

// The receivable window with the ward's baby picked, as its search hands her over.
class ReceivableWindow : public WindowOf<frmRecievable> {
public:
    // Connects the patient search and makes it global before Form_Load, then sets the receivable
    // globals before LoadReceivablePatient is called. It throws if the form refuses to load, and
    // enables the Save button directly.
    explicit ReceivableWindow(assessmenttest::AssessmentWard &ward) : WindowOf(frmRecievable::instance())
    {
        m_patients.InitConnection(ward.conn(), QStringLiteral("LOCAL"));
        gPatientSearch = &m_patients;
        frmRecievable &f = frmRecievable::instance();
        if (!f.Form_Load())
            throw std::runtime_error("the receivable window did not load");
        gReceivableHospNum = QStringLiteral("H1");
        gReceivableIdNum = QStringLiteral("126001");
        f.LoadReceivablePatient();
        f.Command1[0]->setEnabled(true);
        f.show();
    }
    // Unloads the form first, then clears the global that points at this object's search before
    // the member is destroyed.
    ~ReceivableWindow() override
    {
        frmRecievable::unload();
        gPatientSearch = nullptr;
    }

private:
    components::clsPatientSearch m_patients;
};

std::unique_ptr<EntryWindow> EntryWindow::open(int window, assessmenttest::AssessmentWard &ward)
{
    switch (window) {
    case 0:
        return std::make_unique<WindowOf<frmCharge>>(ward.billingtest::ChargeWard::open());
    case 1:
        return std::make_unique<ReceivableWindow>(ward);
    case 2:
        // The cash assessment gets a CDF transaction of 1000 for H1 before it is shown, and the
        // constructor throws if it does not open.
        server::insertRow(ward.conn(), "BILLING.tbParsCDFTransaction", {{"hospnum", "H1"}, {"Amount", 1000.0}, {"Utilized", 0.0}});
        if (!ShowCashAssessment(cashtest::CashWard::setup(QStringLiteral("126001"), QStringLiteral("H1"), QStringLiteral("DELA CRUZ, BABY BOY"))))
            throw std::runtime_error("the cash assessment window did not open");
        return std::make_unique<WindowOf<frmCashAssessment>>(frmCashAssessment::instance());
    default:
        return std::make_unique<WindowOf<frmAssessmentClinical>>(ward.open());
    }
}

} // namespace

// Each slot builds its own ward; cleanup closes every window between slots and data rows.
class EntryRowRulesTest : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test function and each data row, so every row starts with no window loaded.
    void cleanup()
    {
        frmCashAssessment::unload();
        ui::unloadAll();
    }

    // Each amount worked out exactly and rounded once, half to even, at the step its window
    // names: no per-unit rounding, no binary fractions.
    void amounts_data()
    {
        QTest::addColumn<QString>("got");
        QTest::addColumn<QString>("expected");
        // Each value is computed while the table is built and only its text is stored, so
        // amounts() just compares strings.
        auto row = [](const char *name, db::Money got, const char *expected) { QTest::newRow(name) << got.toString() << QString::fromLatin1(expected); };
        // The PSI rows equal reading times price over a hundred: 203 × 2.50 = 507.50 gives 5.075,
        // which half to even makes 5.08, and 150 × 0.15 gives 0.225, which becomes 0.22.
        row("PSI 203 at 2.50", PsiReadingAmount(money("2.50"), 203).rounded(), "5.08");
        row("PSI 150 at 0.15, half to even", PsiReadingAmount(money("0.15"), 150).rounded(), "0.22");
        row("PSI 250 at 2.50", PsiReadingAmount(money("2.50"), 250).rounded(), "6.25");
        // Per unit, 12.25 plus 30 % is 15.925, and twice that is exactly 31.85; rounding each unit
        // first would give 15.92 and 31.84.
        row("stat per unit: 2 x 12.25 at 30 %", WithStatSurcharge(db::ExactAmount::product(quantity("2"), money("12.25")), quantity("2"),
                                                                  money("12.25"), money("30"), Surcharge::PerUnit), "31.85");
        // Once per line adds the percentage of one unit price: 300 + 30 % of 100 = 330.00, and
        // 0.30 + 12.5 % of 0.10 = 0.3125, which rounds to 0.31.
        row("stat once per line: 3 x 100 at 30 %", WithStatSurcharge(money("300"), quantity("3"), money("100"), money("30"),
                                                                     Surcharge::OncePerLine), "330.00");
        row("stat once per line: 3 x 0.10 at 12.5 %", WithStatSurcharge(money("0.30"), quantity("3"), money("0.10"), money("12.5"),
                                                                         Surcharge::OncePerLine), "0.31");
        // The surcharge applies to the unrounded PSI amount: 5.075 plus 10 % is 5.5825, which
        // gives 5.58, whereas rounding 5.075 to 5.08 first would give 5.588 and then 5.59.
        row("stat on a PSI amount: 203 at 2.50 and 10 %", WithStatSurcharge(PsiReadingAmount(money("2.50"), 203), quantity("203"),
                                                                            money("2.50"), money("10"), Surcharge::OnAmount), "5.58");
        // 100 / 3 = 33.333… gives 33.33, and 0.05 / 2 = 0.025 sits on a half and goes to the even
        // 0.02.
        row("spread: 100 over 3", db::ExactAmount(money("100")).per(quantity("3")), "33.33");
        row("spread: 0.05 over 2, half to even", db::ExactAmount(money("0.05")).per(quantity("2")), "0.02");
        // The leading number is read past its thousands comma and trailing text: 1250.505 rounds
        // half to even to 1250.50.
        row("leading money", LeadingMoney(QStringLiteral("1,250.505 php")), "1250.50");
    }
    void amounts()
    {
        QFETCH(QString, got);
        QFETCH(QString, expected);
        QCOMPARE(got, expected);
    }

    // A line is complete with its department, item, a quantity above 0 and a price and an
    // amount above 0, each a number; a free item needs no price.
    void completeLines_data()
    {
        QTest::addColumn<QStringList>("cells"); // dept, item, quantity, price, amount
        QTest::addColumn<bool>("freeItem");
        // The expected LineGap is carried as an int.
        QTest::addColumn<int>("gap");
        QTest::newRow("complete") << QStringList{"NU", "NU01", "2", "350", "700"} << false << int(LineGap::None);
        QTest::newRow("thousands") << QStringList{"NU", "NU01", "1", "1,250.00", "1,250.00"} << false << int(LineGap::None);
        // A doctor line with a blank price and amount is reported as an Amount gap. A fraction, a
        // blank, or a letter O where a digit belongs counts as not a number.
        QTest::newRow("a doctor without a fee") << QStringList{"DR", "D001", "1", "", ""} << false << int(LineGap::Amount);
        QTest::newRow("oxygen, not PSI, quantity 0") << QStringList{"OX", "OX001", "0", "2.50", "0"} << false << int(LineGap::Quantity);
        QTest::newRow("blank quantity") << QStringList{"NU", "NU01", " ", "350", "350"} << false << int(LineGap::Quantity);
        QTest::newRow("half typed as a fraction") << QStringList{"NU", "NU01", "1/2", "350", "175"} << false << int(LineGap::Quantity);
        QTest::newRow("amount not a number") << QStringList{"NU", "NU01", "1", "100", "1OO"} << false << int(LineGap::Amount);
        QTest::newRow("blank item") << QStringList{"NU", " ", "1", "100", "100"} << false << int(LineGap::Item);
        // With freeItem true, a zero price and a zero amount give no gap.
        QTest::newRow("free item without price") << QStringList{"LB", "PRC1", "1", "0", "0"} << true << int(LineGap::None);
    }
    void completeLines()
    {
        QFETCH(QStringList, cells);
        QFETCH(bool, freeItem);
        QFETCH(int, gap);
        // EntryLine takes the description third, so a fixed "X" goes between the item and the
        // quantity.
        const EntryLine line{cells[0], cells[1], QStringLiteral("X"), cells[2], cells[3], cells[4]};
        QCOMPARE(int(GapOf(line, freeItem)), gap);
    }

    // PSI oxygen and the stat surcharge through the windows' editors: the amount the nurse sees.
    void amountsInTheEditors()
    {
        {
            // Each block builds its own ward, so the stat settings of the second block cannot
            // reach the third.
            assessmenttest::AssessmentWard w;
            frmAssessmentClinical &f = w.open();
            assessmenttest::put(f, 1, {"OX", "OX001", "OXYGEN PSI", "", "2.50", ""});
            MessageScript ms;
            // The answer and the PSI reading of 203 are queued before the keystroke, since both
            // boxes appear while Enter on column 4, the quantity, is handled.
            ms.yes(QStringLiteral("Is this a PSI Oxygen?"));
            assessmenttest::readPSI(203);
            assessmenttest::type(f, 1, 4, QStringLiteral("1"));
            ms.verifyDone();
            QCOMPARE(f.cell(1, "Amount"), QStringLiteral("5.08"));
        }
        {
            assessmenttest::AssessmentWard w;
            // With stat on at 30 %, a quantity of 2 at 12.25 must give the per-unit 31.85 of the
            // amounts table.
            w.hospital("isstat", 1);
            w.hospital("CashStatRate", 30);
            frmAssessmentClinical &f = w.open();
            assessmenttest::put(f, 1, {"NU", "NU01", "NURSING CARE", "1", "12.25", "12.25"});
            MessageScript ms;
            ms.yes(QStringLiteral("Is it Stat/Holiday?"));
            assessmenttest::type(f, 1, 4, QStringLiteral("2"));
            ms.verifyDone();
            QCOMPARE(f.cell(1, "Amount"), QStringLiteral("31.85"));
        }
        {
            EditorWard w;
            frmCharge &f = w.open();
            // The charge window is filled cell by cell with the quantity and amount left blank; a
            // price written as 2.5 still yields 5.08.
            billingtest::setCellOf(f, 1, "Dept", QStringLiteral("OX"));
            billingtest::setCellOf(f, 1, "Item", QStringLiteral("OX001"));
            billingtest::setCellOf(f, 1, "Description", QStringLiteral("OXYGEN PSI"));
            billingtest::setCellOf(f, 1, "UnitPrice", QStringLiteral("2.5"));
            MessageScript ms;
            ms.yes(QStringLiteral("Is this a PSI Oxygen?"));
            billingtest::readPSI(203);
            billingtest::enter(f, 1, 4, QStringLiteral("1"));
            ms.verifyDone();
            QCOMPARE(billingtest::cellOf(f, 1, "Amount"), QStringLiteral("5.08"));
        }
    }

    // After a refused value the editor keeps it all selected: the next key replaces it.
    void refusedValueIsTypedOver()
    {
        assessmenttest::AssessmentWard w;
        frmAssessmentClinical &f = w.open();
        // The quantity of 2 stays, so the corrected price of 50 gives an amount of 100.
        assessmenttest::put(f, 1, {"NU", "NU01", "NURSING CARE", "2", "100", "200", "N"});
        MessageScript ms;
        ms.ok(QStringLiteral("Quantity should be greater than zero(0)."));
        // Typing 0 into column 5, the price, is refused with the box queued just above.
        assessmenttest::type(f, 1, 5, QStringLiteral("0"));
        ms.verifyDone();
        // The editor stays open with the refused text all selected, so keyClicks without clearing
        // replaces it.
        QVERIFY(!f.txtEntry->isHidden());
        QCOMPARE(f.txtEntry->selectedText(), QStringLiteral("0"));
        QTest::keyClicks(f.txtEntry, QStringLiteral("50"));
        QTest::keyClick(f.txtEntry, Qt::Key_Return);
        QCOMPARE(f.cell(1, "UnitPrice"), QStringLiteral("50"));
        QCOMPARE(f.cell(1, "Amount"), QStringLiteral("100"));
    }

    // A save takes every line or none: the first incomplete one is named, nothing is written
    // and no number is taken.
    void saveNamesTheFirstIncompleteLine()
    {
        assessmenttest::AssessmentWard w;
        // Reads the assessment number kept in STATION.tbNURChargeSlip; a refused save must leave
        // it unchanged.
        const auto next = [&w] { return w.conn().Query(QStringLiteral("SELECT AssessmentNum AS N FROM STATION.tbNURChargeSlip"))["N"].value().toLongLong(); };
        const qint64 before = next();
        frmAssessmentClinical &f = w.open();
        assessmenttest::put(f, 1, assessmenttest::kCare);
        // Row 2, a doctor with no fee, and row 3, oxygen at quantity 0, are both incomplete; only
        // the earlier one, SANTOS, JOSE, is named.
        assessmenttest::put(f, 2, {"DR", "D001", "SANTOS, JOSE", "1", "", ""});
        assessmenttest::put(f, 3, {"OX", "OX001", "OXYGEN", "0", "2.50", "0.00"});
        MessageScript ms;
        ms.ok(QStringLiteral("Please enter the amount to charge for SANTOS, JOSE."));
        f.Command1[0]->click();
        ms.verifyDone();
        // No row may reach BILLING.tbCashAssessment.
        QCOMPARE(w.conn().Query(QStringLiteral("SELECT COUNT(*) AS N FROM BILLING.tbCashAssessment"))["N"].value().toLongLong(), 0);
        QCOMPARE(next(), before);
        QCOMPARE(f.cell(2, "Item"), QStringLiteral("D001")); // the nurse's lines stay
    }

    // Each rule in each of the four windows, driven through the window's own editor and
    // commands: the same answer everywhere.
    void sameAnswerInEachWindow_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("rule");
        const char *windows[] = {"post charges", "receivable", "cash assessment", "clinical assessment"};
        const char *rules[] = {"1/2 as a price", "25o0 as a quantity", "1.2.3 as a price", "Delete then Save", "a fixed price",
                               "a doctor's fee reached by arrows", "a zero-price supply"};
        // Seven rules by four windows give 28 rows named rule first; the window index matches
        // EntryWindow::open.
        for (int r = 0; r < int(std::size(rules)); ++r)
            for (int w = 0; w < int(std::size(windows)); ++w)
                QTest::addRow("%s, %s", rules[r], windows[w]) << w << r;
    }
    void sameAnswerInEachWindow()
    {
        QFETCH(int, window);
        QFETCH(int, rule);
        assessmenttest::AssessmentWard ward;
        // a supply the hospital gives at 0, on hand where the pharmacy stocks
        server::insertRow(ward.conn(), "INVENTORY.tbInvMaster",
                          {{"ItemID", "126"}, {"ItemName", "FREE SAMPLE"}, {"ItemClass", "20"}, {"Inactive", 0}, {"ListPrice", 0.0},
                           {"AverageCost", 0.0}, {"Unrestricted", 1}, {"Description", "SACHET"}});
        // Item 126 has a list price and average cost of 0 and 50 on hand at PH01; only rule 6
        // looks it up.
        server::insertRow(ward.conn(), "INVENTORY.tbInvOnHand", {{"LocationID", "PH01"}, {"ItemID", "126"}, {"OnHand", 50.0}});
        std::unique_ptr<EntryWindow> f = EntryWindow::open(window, ward);
        const QStringList care{"NU", "NU01", "NURSING CARE", "1", "100", "100"};
        const QStringList fee{"DR", "D001", "SANTOS, JOSE", "1", "300", "300"};
        MessageScript ms;
        switch (rule) {
        case 0:
        case 2: {
            // Rules 0 and 2 share one path: the unparsable price is refused by name and the fee
            // line keeps 300 and 300.
            const QString typed = rule == 0 ? QStringLiteral("1/2") : QStringLiteral("1.2.3");
            f->put(1, fee);
            ms.ok(typed + QStringLiteral(" is not a price."));
            f->type(1, 5, typed);
            ms.verifyDone();
            QCOMPARE(f->cell(1, "UnitPrice"), QStringLiteral("300"));
            QCOMPARE(f->cell(1, "Amount"), QStringLiteral("300"));
            break;
        }
        case 1:
            f->put(1, care);
            ms.ok(QStringLiteral("25o0 is not a quantity."));
            // Column 4 is the quantity; the letter o makes 25o0 refused and the quantity stays 1.
            f->type(1, 4, QStringLiteral("25o0"));
            ms.verifyDone();
            QCOMPARE(f->cell(1, "Quantity"), QStringLiteral("1"));
            break;
        case 3: {
            // the line left alone after Delete is saved, not refused as a blank grid
            f->put(1, care);
            f->put(2, {"NU", "NU02", "BABY BATH", "1", "50", "50"});
            // With the cursor on row 1, Delete (Command1[4]) asks about NURSING CARE. Both answers
            // are queued first because the save prompt only comes on the later click.
            f->entry().Go(1, 1);
            ms.yes(QStringLiteral("Are you sure to delete NURSING CARE?"));
            f->expectSaveAsked(ms);
            f->button(4).click();
            // Two rows remain, row 0 and the BABY BATH line, so the save sees one line rather than
            // an empty grid.
            QCOMPARE(f->grid().Rows(), 2);
            f->button(0).click();
            ms.verifyDone();
            break;
        }
        case 4:
            f->put(1, care);
            // The care line's price is fixed, so landing on column 5 opens no editor.
            f->entry().Go(1, 5);
            QVERIFY(f->editor().isHidden());
            break;
        case 5:
            f->put(1, fee);
            f->put(2, fee);
            f->entry().Go(1, 5);
            QVERIFY(!f->editor().isHidden());
            // Down from an open price editor moves to column 5 of row 2, another fee line, and the
            // editor opens there too.
            QTest::keyClick(&f->editor(), Qt::Key_Down);
            QCOMPARE(f->grid().Row(), 2);
            QCOMPARE(f->grid().Col(), 5);
            QVERIFY(!f->editor().isHidden());
            break;
        case 6:
            // its price cannot be typed, so the line could never be saved: refused at look-up
            f->type(1, 1, QStringLiteral("PH"));
            ms.ok(QStringLiteral("Record(s) indicate that the amount of the item is zero"));
            f->type(1, 2, QStringLiteral("126"));
            ms.verifyDone();
            QCOMPARE(f->cell(1, "Item"), QString());
            break;
        }
    }

    // The zero-price rule itself: taken only where the nurse can type the price.
    void zeroPrice()
    {
        // The global is saved here and restored at the end, so later tests keep their own value.
        const bool shown = gIsShowAmount;
        gIsShowAmount = true;
        // With amounts shown, a zero price is refused when the second argument is false and
        // accepted when it is true; a cent above zero always passes.
        QVERIFY(IsZeroPriceRefused(db::Money(), false));
        QVERIFY(!IsZeroPriceRefused(db::Money(), true));
        QVERIFY(!IsZeroPriceRefused(money("0.01"), false));
        gIsShowAmount = false;
        // With amounts hidden, zero is refused even when the second argument is true.
        QVERIFY(IsZeroPriceRefused(db::Money(), true));
        gIsShowAmount = shown;
    }
};

// Registers the class with the test registry; the moc include below compiles its slots.
NURSERY_TEST(EntryRowRulesTest)
#include "EntryRowRulesTest.moc"
