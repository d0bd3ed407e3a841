// The entry-row rules the four billing grids share, one table of cases per rule, driven
// through the windows' own editors where a window takes the rule.
#include "billing/EntryRowRules.h"
#include "billing/assessment/AssessmentFixture.h"
#include "billing/cash/CashFixture.h"
#include "billing/receivable/frmRecievable.h"
#include "foundation/Globals.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"

#include <QLineEdit>
#include <QPushButton>

using billingtest::EditorWard;
using testsupport::MessageScript;

namespace {

db::Money money(const char *text)
{
    bool ok = false;
    const db::Money m = db::Money::parse(QLatin1String(text), &ok);
    if (!ok)
        throw std::invalid_argument(text);
    return m;
}

db::Quantity quantity(const char *text)
{
    return db::Quantity::read(QLatin1String(text));
}

} // namespace

class EntryRowRulesTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ui::unloadAll(); }

    // Each amount worked out exactly and rounded once, half to even, at the step its window
    // names: no per-unit rounding, no binary fractions.
    void amounts_data()
    {
        QTest::addColumn<QString>("got");
        QTest::addColumn<QString>("expected");
        auto row = [](const char *name, db::Money got, const char *expected) { QTest::newRow(name) << got.toString() << QString::fromLatin1(expected); };
        row("PSI 203 at 2.50", PsiReadingAmount(money("2.50"), 203).rounded(), "5.08");
        row("PSI 150 at 0.15, half to even", PsiReadingAmount(money("0.15"), 150).rounded(), "0.22");
        row("PSI 250 at 2.50", PsiReadingAmount(money("2.50"), 250).rounded(), "6.25");
        row("stat per unit: 2 x 12.25 at 30 %", WithStatSurcharge(db::ExactAmount::product(quantity("2"), money("12.25")), quantity("2"),
                                                                  money("12.25"), money("30"), Surcharge::PerUnit), "31.85");
        row("stat once per line: 3 x 100 at 30 %", WithStatSurcharge(money("300"), quantity("3"), money("100"), money("30"),
                                                                     Surcharge::OncePerLine), "330.00");
        row("stat once per line: 3 x 0.10 at 12.5 %", WithStatSurcharge(money("0.30"), quantity("3"), money("0.10"), money("12.5"),
                                                                         Surcharge::OncePerLine), "0.31");
        row("stat on a PSI amount: 203 at 2.50 and 10 %", WithStatSurcharge(PsiReadingAmount(money("2.50"), 203), quantity("203"),
                                                                            money("2.50"), money("10"), Surcharge::OnAmount), "5.58");
        row("spread: 100 over 3", db::ExactAmount(money("100")).per(quantity("3")), "33.33");
        row("spread: 0.05 over 2, half to even", db::ExactAmount(money("0.05")).per(quantity("2")), "0.02");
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
        QTest::addColumn<int>("gap");
        QTest::newRow("complete") << QStringList{"NU", "NU01", "2", "350", "700"} << false << int(LineGap::None);
        QTest::newRow("thousands") << QStringList{"NU", "NU01", "1", "1,250.00", "1,250.00"} << false << int(LineGap::None);
        QTest::newRow("a doctor without a fee") << QStringList{"DR", "D001", "1", "", ""} << false << int(LineGap::Amount);
        QTest::newRow("oxygen, not PSI, quantity 0") << QStringList{"OX", "OX001", "0", "2.50", "0"} << false << int(LineGap::Quantity);
        QTest::newRow("blank quantity") << QStringList{"NU", "NU01", " ", "350", "350"} << false << int(LineGap::Quantity);
        QTest::newRow("half typed as a fraction") << QStringList{"NU", "NU01", "1/2", "350", "175"} << false << int(LineGap::Quantity);
        QTest::newRow("amount not a number") << QStringList{"NU", "NU01", "1", "100", "1OO"} << false << int(LineGap::Amount);
        QTest::newRow("blank item") << QStringList{"NU", " ", "1", "100", "100"} << false << int(LineGap::Item);
        QTest::newRow("free item without price") << QStringList{"LB", "PRC1", "1", "0", "0"} << true << int(LineGap::None);
    }
    void completeLines()
    {
        QFETCH(QStringList, cells);
        QFETCH(bool, freeItem);
        QFETCH(int, gap);
        const EntryLine line{cells[0], cells[1], QStringLiteral("X"), cells[2], cells[3], cells[4]};
        QCOMPARE(int(GapOf(line, freeItem)), gap);
    }

    // PSI oxygen and the stat surcharge through the windows' editors: the amount the nurse sees.
    void amountsInTheEditors()
    {
        {
            assessmenttest::AssessmentWard w;
            frmAssessmentClinical &f = w.open();
            assessmenttest::put(f, 1, {"OX", "OX001", "OXYGEN PSI", "", "2.50", ""});
            MessageScript ms;
            ms.yes(QStringLiteral("Is this a PSI Oxygen?"));
            assessmenttest::readPSI(203);
            assessmenttest::type(f, 1, 4, QStringLiteral("1"));
            ms.verifyDone();
            QCOMPARE(f.cell(1, "Amount"), QStringLiteral("5.08"));
        }
        {
            assessmenttest::AssessmentWard w;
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

    // A price the hospital fixed never takes the editor in any of the four grids, whoever
    // moves there; an open one does.
    void fixedPriceNeverOpens()
    {
        struct Window {
            const char *name;
            std::function<std::pair<bool, bool>()> editorOverFixedAndOpen;
        };
        const Window windows[] = {
            {"clinical assessment",
             [] {
                 assessmenttest::AssessmentWard w;
                 frmAssessmentClinical &f = w.open();
                 assessmenttest::put(f, 1, {"LB", "LB010", "CULTURE", "1", "250", "250"});
                 assessmenttest::put(f, 2, {"NU", "NU01", "NURSING CARE", "1", "100", "100", "N"});
                 f.entry().Go(1, 5);
                 const bool fixed = !f.txtEntry->isHidden();
                 // Enter on it, should anything put the editor there, stores nothing
                 f.txtEntry->show();
                 f.txtEntry->setText(QStringLiteral("1"));
                 QTest::keyClick(f.txtEntry, Qt::Key_Return);
                 const bool kept = f.cell(1, "UnitPrice") == QLatin1String("250") && f.cell(1, "Amount") == QLatin1String("250");
                 f.entry().Go(2, 5);
                 return std::pair(fixed || !kept, !f.txtEntry->isHidden());
             }},
            {"post charges",
             [] {
                 EditorWard w;
                 frmCharge &f = w.open();
                 for (const auto &[key, text] : {std::pair{"Dept", "NU"}, std::pair{"Item", "NU01"}, std::pair{"Description", "NURSING CARE"},
                                                 std::pair{"Quantity", "1"}, std::pair{"UnitPrice", "250"}, std::pair{"Amount", "250"}})
                     billingtest::setCellOf(f, 1, key, QLatin1String(text));
                 f.entry().Go(1, 5);
                 const bool fixed = !f.txtEntry->isHidden();
                 billingtest::setCellOf(f, 1, "Dept", QStringLiteral("DR"));
                 f.entry().Go(1, 1);
                 f.entry().Go(1, 5);
                 return std::pair(fixed, !f.txtEntry->isHidden());
             }},
            {"cash assessment",
             [] {
                 cashtest::CashWard w;
                 frmCashAssessment &f = w.open();
                 cashtest::row(f, 1, "NU", "NURSING CARE", "Y");
                 cashtest::row(f, 2, "NU", "BABY BATH", "N");
                 f.entry().Go(1, 5);
                 const bool fixed = !f.txtEntry->isHidden();
                 f.entry().Go(2, 5);
                 return std::pair(fixed, !f.txtEntry->isHidden());
             }},
            {"receivable",
             [] {
                 EditorWard w;
                 frmRecievable &f = frmRecievable::instance();
                 if (!f.Form_Load())
                     throw std::runtime_error("the receivable window did not load");
                 f.show();
                 const ui::ColumnTable &t = frmRecievable::columns();
                 f.mshflexEntry->setRows(3);
                 for (int r : {1, 2})
                     for (const auto &[key, text] : {std::pair{"Dept", r == 1 ? "NU" : "DR"}, std::pair{"Item", "X1"}, std::pair{"Description", "X"},
                                                     std::pair{"Quantity", "1"}, std::pair{"UnitPrice", "250"}, std::pair{"Amount", "250"}})
                         t.setText(*f.mshflexEntry, r, key, QLatin1String(text));
                 // the skip list of a doctor's department confirmed last opens no other row's price
                 f.SkipColumns = {0, 3, 6, 0, 0, 0};
                 f.entry().Go(1, 5);
                 const bool fixed = !f.txtEntry->isHidden();
                 f.entry().Go(2, 5);
                 const bool open = !f.txtEntry->isHidden();
                 frmRecievable::unload();
                 return std::pair(fixed, open);
             }},
        };
        for (const Window &window : windows) {
            const auto [fixed, open] = window.editorOverFixedAndOpen();
            QVERIFY2(!fixed, window.name);
            QVERIFY2(open, window.name);
        }
    }

    // After a refused value the editor keeps it all selected: the next key replaces it.
    void refusedValueIsTypedOver()
    {
        assessmenttest::AssessmentWard w;
        frmAssessmentClinical &f = w.open();
        assessmenttest::put(f, 1, {"NU", "NU01", "NURSING CARE", "2", "100", "200", "N"});
        MessageScript ms;
        ms.ok(QStringLiteral("Quantity should be greater than zero(0)."));
        assessmenttest::type(f, 1, 5, QStringLiteral("0"));
        ms.verifyDone();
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
        const auto next = [&w] { return w.conn().Query(QStringLiteral("SELECT AssessmentNum AS N FROM STATION.tbNURChargeSlip"))["N"].value().toLongLong(); };
        const qint64 before = next();
        frmAssessmentClinical &f = w.open();
        assessmenttest::put(f, 1, assessmenttest::kCare);
        assessmenttest::put(f, 2, {"DR", "D001", "SANTOS, JOSE", "1", "", ""});
        assessmenttest::put(f, 3, {"OX", "OX001", "OXYGEN", "0", "2.50", "0.00"});
        MessageScript ms;
        ms.ok(QStringLiteral("Please enter the amount to charge for SANTOS, JOSE."));
        f.Command1[0]->click();
        ms.verifyDone();
        QCOMPARE(w.conn().Query(QStringLiteral("SELECT COUNT(*) AS N FROM BILLING.tbCashAssessment"))["N"].value().toLongLong(), 0);
        QCOMPARE(next(), before);
        QCOMPARE(f.cell(2, "Item"), QStringLiteral("D001")); // the nurse's lines stay
    }

    // In the cash window, "&Delete" that leaves one complete charge leaves a charge to save.
    void cashDeleteThenSave()
    {
        cashtest::SaveWard w;
        frmCashAssessment &f = w.open();
        cashtest::put(f, 1, {"NU", "NU01", "NURSING CARE", "1", "100", "100"});
        cashtest::put(f, 2, {"NU", "NU02", "BABY BATH", "1", "50", "50"});
        f.mshflexEntry->setRows(4);
        f.entry().Go(1, 1);
        MessageScript ms;
        ms.yes(QStringLiteral("Are you sure to delete NURSING CARE?"));
        ms.no(QStringLiteral("Please verify that the item(s) entered are true and correct."));
        f.Command1[4]->click();
        f.Command1[0]->click();
        ms.verifyDone();
    }
};

NURSERY_TEST(EntryRowRulesTest)
#include "EntryRowRulesTest.moc"
