#include "billing/engine/ChargeCellEditor.h"
#include "billing/engine/EntryGridColumns.h"
#include "billing/ChargeFixture.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/ListView.h"
#include "support/MessageScript.h"
#include "support/TestRegistry.h"

#include <QLabel>
#include <QTest>

using billingtest::ChargeWard;
using testsupport::MessageScript;

namespace {

struct Line {
    const char *dept = "", *item = "", *description = "", *quantity = "", *price = "", *amount = "";
};

// Writes `lines` as rows 1.. of the grid, numbered, with the empty row after them.
void fill(frmCharge &f, std::initializer_list<Line> lines, bool emptyLast = false)
{
    const ui::ColumnTable &t = EntryGridColumns();
    f.mshflexEntry->setRows(int(lines.size()) + (emptyLast ? 2 : 1));
    int r = 1;
    for (const Line &l : lines) {
        f.mshflexEntry->setTextMatrix(r, 0, QString::number(r));
        t.setText(*f.mshflexEntry, r, "Dept", QLatin1String(l.dept));
        t.setText(*f.mshflexEntry, r, "Item", QLatin1String(l.item));
        t.setText(*f.mshflexEntry, r, "Description", QLatin1String(l.description));
        t.setText(*f.mshflexEntry, r, "Quantity", QLatin1String(l.quantity));
        t.setText(*f.mshflexEntry, r, "UnitPrice", QLatin1String(l.price));
        t.setText(*f.mshflexEntry, r, "Amount", QLatin1String(l.amount));
        ++r;
    }
}

QStringList column(const frmCharge &f, int col)
{
    return billingtest::entryColumn(*f.mshflexEntry, col);
}

const Line kService{"NU", "NU01", "NURSING CARE", "1", "350", "350"};
const Line kFee{"DR", "D001", "SANTOS, JOSE", "1", "500", "500"};

} // namespace

class ChargeEntryGridTest : public QObject {
    Q_OBJECT
private slots:
    // Columns 0 to 2 follow the width the heading gives column 3; the price, amount and
    // dosage columns follow their settings.
    void layout_data()
    {
        QTest::addColumn<bool>("showAmount");
        QTest::addColumn<bool>("dosage");
        QTest::newRow("amounts shown, no dosage") << true << false;
        QTest::newRow("amounts hidden, no dosage") << false << false;
        QTest::newRow("amounts shown, dosage") << true << true;
    }
    void layout()
    {
        QFETCH(bool, showAmount);
        QFETCH(bool, dosage);
        ChargeWard w;
        w.hospital("IsShowAmount", showAmount ? 1 : 0);
        if (dosage)
            w.parameter("NICUShowDosagePostMedicines", "1");
        frmCharge &f = w.open();
        ui::FlexGrid headings;
        headings.setFormatString(EntryGridColumns().layout());
        const int w0 = headings.ColWidth(3) / 3 + 50;
        const ui::FlexGrid &g = *f.mshflexEntry;
        QCOMPARE(g.Cols(), 19);
        QCOMPARE(g.ColWidth(0), w0);
        QCOMPARE(g.ColWidth(1), 2 * w0 - 300);
        QCOMPARE(g.ColWidth(2), 2 * w0 - 300);
        QCOMPARE(g.ColWidth(3), dosage ? 3000 : 4000);
        QCOMPARE(g.ColWidth(4), 1000);
        QCOMPARE(g.ColWidth(5), showAmount ? 1000 : 0);
        QCOMPARE(g.ColWidth(6), showAmount ? 1000 : 0);
        for (int c = 7; c <= 10; ++c)
            QCOMPARE(g.ColWidth(c), 1);
        for (int c = 11; c <= 17; ++c)
            QCOMPARE(g.ColWidth(c), 0);
        QCOMPARE(g.ColWidth(18), dosage ? 1000 : headings.ColWidth(18));
        // a fresh grid: one row numbered 1, the editor over its department cell
        QCOMPARE(g.Rows(), 2);
        QCOMPARE(g.TextMatrix(1, 0), QStringLiteral(" 1"));
        QCOMPARE(std::pair(g.Row(), g.Col()), std::pair(1, 1));
        QVERIFY(!f.txtEntry->isHidden());
        QCOMPARE(f.lblMessage->text(), QStringLiteral("Type the Department Code.(See Department Codes for the list)"));
        QVERIFY(!f.MSHFlexList->isEnabled() && !f.cmdCloseTank->isEnabled() && !f.cmdOption[0]->isEnabled());
    }

    // Where the editor may lie: the price column only for a price-editable department or
    // with gIsAllowEditAmount, the later columns only once department and description are
    // there, never on a locked, hidden or dosage column.
    void placement_data()
    {
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("allowEditAmount");
        QTest::addColumn<bool>("showAmount");
        QTest::addColumn<int>("col");
        QTest::addColumn<bool>("shown");
        QTest::newRow("quantity") << "NU" << "NURSING CARE" << false << true << 4 << true;
        QTest::newRow("quantity, empty department") << "" << "NURSING CARE" << false << true << 4 << false;
        QTest::newRow("quantity, empty description") << "NU" << "" << false << true << 4 << false;
        QTest::newRow("item, empty department") << "" << "" << false << true << 2 << false;
        QTest::newRow("item") << "NU" << "" << false << true << 2 << true;
        QTest::newRow("price, ordinary department") << "NU" << "NURSING CARE" << false << true << 5 << false;
        QTest::newRow("price, price-editable department") << "DR" << "SANTOS, JOSE" << false << true << 5 << true;
        QTest::newRow("price, gIsAllowEditAmount") << "NU" << "NURSING CARE" << true << true << 5 << true;
        QTest::newRow("price hidden, gIsAllowEditAmount") << "NU" << "NURSING CARE" << true << false << 5 << false;
        QTest::newRow("description") << "NU" << "NURSING CARE" << true << true << 3 << false;
        QTest::newRow("amount") << "DR" << "SANTOS, JOSE" << true << true << 6 << false;
        QTest::newRow("hidden location") << "NU" << "NURSING CARE" << true << true << 7 << false;
        QTest::newRow("dosage") << "NU" << "NURSING CARE" << true << true << 18 << false;
    }
    void placement()
    {
        QFETCH(QString, dept);
        QFETCH(QString, description);
        QFETCH(bool, allowEditAmount);
        QFETCH(bool, showAmount);
        QFETCH(int, col);
        QFETCH(bool, shown);
        ChargeWard w;
        w.hospital("isAllowEditAmount", allowEditAmount ? 1 : 0);
        w.hospital("IsShowAmount", showAmount ? 1 : 0);
        w.parameter("NICUShowDosagePostMedicines", "1");
        frmCharge &f = w.open();
        const ui::ColumnTable &t = EntryGridColumns();
        t.setText(*f.mshflexEntry, 1, "Dept", dept);
        t.setText(*f.mshflexEntry, 1, "Item", description.isEmpty() ? QString() : QStringLiteral("X1"));
        t.setText(*f.mshflexEntry, 1, "Description", description);
        t.setText(*f.mshflexEntry, 1, "Quantity", QStringLiteral("2"));
        f.entry().Go(1, col);
        QCOMPARE(!f.txtEntry->isHidden(), shown);
        QCOMPARE(f.LockedColumns.IsLocked(5, f.cellEditor().priceOpenOn(1)), !(allowEditAmount || dept == QLatin1String("DR")));
    }

    // Package lines under NoPackageItemExclude and DontMixPackages.
    void packageRules_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<int>("packageRow");
        QTest::addColumn<int>("enterRow");
        QTest::addColumn<bool>("shown");
        QTest::newRow("no rule, package line") << "" << 1 << 1 << true;
        QTest::newRow("exclude, package line") << "NoPackageItemExclude" << 1 << 1 << false;
        QTest::newRow("exclude, other line") << "NoPackageItemExclude" << 1 << 2 << true;
        QTest::newRow("no mixing, package on row 1") << "DontMixPackages" << 1 << 2 << false;
        QTest::newRow("no mixing, package on row 2") << "DontMixPackages" << 2 << 1 << true;
    }
    void packageRules()
    {
        QFETCH(QString, setting);
        QFETCH(int, packageRow);
        QFETCH(int, enterRow);
        QFETCH(bool, shown);
        ChargeWard w;
        if (!setting.isEmpty())
            w.parameter(setting.toLatin1().constData(), "1");
        frmCharge &f = w.open();
        fill(f, {kService, kService});
        EntryGridColumns().setText(*f.mshflexEntry, packageRow, "Package", QStringLiteral("PKG01"));
        f.entry().Go(enterRow, 1);
        QCOMPARE(!f.txtEntry->isHidden(), shown);
    }

    // F3 empties row 1 and keeps it; on another row it removes the row and keeps the others'
    // numbers; then the editor lies on the last row's department.
    void clearRow_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QStringList>("departments");
        QTest::newRow("row 1") << 1 << QStringList{"1", "2", "3"} << QStringList{"", "DR", "NU"};
        QTest::newRow("row 2") << 2 << QStringList{"1", "3"} << QStringList{"NU", "NU"};
    }
    void clearRow()
    {
        QFETCH(int, row);
        QFETCH(QStringList, numbers);
        QFETCH(QStringList, departments);
        ChargeWard w;
        frmCharge &f = w.open();
        fill(f, {kService, kFee, kService});
        f.entry().Go(row, 1);
        QTest::keyClick(f.txtEntry, Qt::Key_F3);
        QCOMPARE(column(f, 0), numbers);
        QCOMPARE(column(f, 1), departments);
        QCOMPARE(std::pair(f.mshflexEntry->Row(), f.mshflexEntry->Col()), std::pair(f.mshflexEntry->Rows() - 1, 1));
        QVERIFY(!f.txtEntry->isHidden());
    }

    // What the editor lets through: capitals in the department and item cells, whatever is
    // typed in the quantity and price cells (weighed at Enter), the apostrophe as typed.
    void keyFilters_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("department") << 1 << "n'u" << "N'U";
        QTest::newRow("item") << 2 << "nu0'1" << "NU0'1";
        QTest::newRow("quantity") << 4 << "1a2.5/.'" << "1a2.5/.'";
        QTest::newRow("price") << 5 << "3x5.50" << "3x5.50";
    }
    void keyFilters()
    {
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        ChargeWard w;
        frmCharge &f = w.open();
        fill(f, {kFee});
        f.entry().Go(1, col);
        f.txtEntry->clear();
        QTest::keyClicks(f.txtEntry, typed);
        QCOMPARE(f.txtEntry->text(), kept);
    }

    // Enter on the quantity of a complete last row: a new numbered row, and the editor goes
    // to the price when it may be edited, else to the new row's department.
    void advance_data()
    {
        QTest::addColumn<bool>("showAmount");
        QTest::addColumn<bool>("allowEditAmount");
        QTest::addColumn<bool>("doctor");
        QTest::addColumn<int>("toRow");
        QTest::addColumn<int>("toCol");
        QTest::newRow("amounts hidden") << false << true << true << 2 << 1;
        QTest::newRow("amounts shown, editable") << true << true << false << 1 << 5;
        QTest::newRow("amounts shown, doctor") << true << false << true << 1 << 5;
        QTest::newRow("amounts shown, service") << true << false << false << 2 << 1;
    }
    void advance()
    {
        QFETCH(bool, showAmount);
        QFETCH(bool, allowEditAmount);
        QFETCH(bool, doctor);
        QFETCH(int, toRow);
        QFETCH(int, toCol);
        ChargeWard w;
        w.hospital("IsShowAmount", showAmount ? 1 : 0);
        w.hospital("isAllowEditAmount", allowEditAmount ? 1 : 0);
        frmCharge &f = w.open();
        fill(f, {doctor ? kFee : kService});
        f.entry().Go(1, 4);
        f.Advance(4);
        QCOMPARE(f.mshflexEntry->Rows(), 3);
        QCOMPARE(f.mshflexEntry->TextMatrix(2, 0), QStringLiteral(" 2"));
        QCOMPARE(std::pair(f.mshflexEntry->Row(), f.mshflexEntry->Col()), std::pair(toRow, toCol));
        QVERIFY(!f.txtEntry->isHidden());
    }

    // An incomplete last row: no new row, and Enter on the last column goes back to the
    // same row's department.
    void advanceOnIncompleteRow()
    {
        ChargeWard w;
        frmCharge &f = w.open();
        fill(f, {kService, Line{"NU", "NU02", "BATH", "1", "0", "0"}});
        f.entry().Go(2, 4);
        f.Advance(4);
        QCOMPARE(f.mshflexEntry->Rows(), 3);
        QCOMPARE(std::pair(f.mshflexEntry->Row(), f.mshflexEntry->Col()), std::pair(2, 1));
    }

    // A price of 0 completes a row only for an item of the PRC section.
    void completeness_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("price");
        QTest::addColumn<bool>("complete");
        QTest::newRow("PRC item at 0") << "PRC" << "0" << true;
        QTest::newRow("other item at 0") << "NUR" << "0" << false;
        QTest::newRow("other item priced") << "NUR" << "12.5" << true;
    }
    void completeness()
    {
        QFETCH(QString, section);
        QFETCH(QString, price);
        QFETCH(bool, complete);
        ChargeWard w;
        server::insertRow(w.conn(), "BUILD_FILE.tbCoOtherRevenue",
                          {{"OtherRevenueID", "NR05"}, {"OtherSectionID", "NR"}, {"SectionID", section}, {"OtherRevenue", "PROCEDURE"}});
        frmCharge &f = w.open();
        const QByteArray p = price.toLatin1();
        fill(f, {Line{"NR", "NR05", "PROCEDURE", "1", p.constData(), p.constData()}});
        QCOMPARE(f.IsRowComplete(1), complete);
        f.AddNextRow(1);
        QCOMPARE(f.mshflexEntry->Rows(), complete ? 3 : 2);
    }

    // Whole (department, item, description) triples; keys that meet only across rows are
    // not duplicates. IsItemInGrid leaves the last row and the current one out.
    void duplicates()
    {
        ChargeWard w;
        frmCharge &f = w.open();
        fill(f, {Line{"A", "B", ""}, Line{"C", "", ""}, Line{"B", "C", ""}}, true);
        QVERIFY(!f.HasDuplicateLines());
        fill(f, {kService, kFee, kService}, true);
        QVERIFY(f.HasDuplicateLines());

        fill(f, {kService, kFee, Line{"NU", "", ""}, kService});
        f.mshflexEntry->setRow(3);
        QVERIFY(f.IsItemInGrid(QStringLiteral(" NU01 ")));
        QVERIFY(!f.IsItemInGrid(QStringLiteral("D001"))); // another department
        fill(f, {Line{"NU", "", ""}, kService});
        f.mshflexEntry->setRow(1);
        QVERIFY(!f.IsItemInGrid(QStringLiteral("NU01"))); // only on the last row
    }

    // Cash-basis restriction by the item master (stock departments) or the other-revenue
    // table (the rest); a department without a revenue row is a failure.
    void restrictedItems()
    {
        ChargeWard w;
        server::insertRow(w.conn(), "INVENTORY.tbInvMaster", {{"ItemID", "PH0001"}, {"ItemName", "AMPICILLIN"}, {"Unrestricted", 0}});
        server::insertRow(w.conn(), "BUILD_FILE.tbCoOtherRevenue", {{"OtherRevenueID", "PH0001"}, {"Unrestricted", 1}});
        server::insertRow(w.conn(), "BUILD_FILE.tbCoOtherRevenue", {{"OtherRevenueID", "NU09"}, {"Unrestricted", 0}});
        frmCharge &f = w.open();
        MessageScript script;
        script.ok(QStringLiteral("This ITEM/SERVICE/EXAM is restricted for cash basis patients."));
        QVERIFY(f.IsRestrictedItem(QStringLiteral("PH0001"), QStringLiteral("PH")));
        QCOMPARE(script.last().icon, ui::Icon::Warning);
        script.ok(QStringLiteral("This ITEM/SERVICE/EXAM is restricted"));
        QVERIFY(f.IsRestrictedItem(QStringLiteral("NU09 "), QStringLiteral("NU")));
        QVERIFY(!f.IsRestrictedItem(QStringLiteral("NU01"), QStringLiteral("NU"))); // no row: not restricted
        script.ok(QStringLiteral("Please notify your IT department."));
        QVERIFY(!f.IsRestrictedItem(QStringLiteral("NU09"), QStringLiteral("ZZ")));
        script.verifyDone();
    }

    // A double-clicked department goes into the editor only while it lies on column 1.
    void departmentDoubleClick()
    {
        ChargeWard w;
        frmCharge &f = w.open();
        fill(f, {kService});
        f.lvwDepartments->setSelectedItem(2);
        f.entry().Go(1, 4);
        emit f.lvwDepartments->itemDoubleClicked(f.lvwDepartments->currentItem(), 0);
        QCOMPARE(f.txtEntry->text(), QStringLiteral("1"));
        f.entry().Go(1, 1);
        emit f.lvwDepartments->itemDoubleClicked(f.lvwDepartments->currentItem(), 0);
        QCOMPARE(f.txtEntry->text(), QStringLiteral("NU"));
        QCOMPARE(f.mshflexEntry->TextMatrix(1, 1), QStringLiteral("NU")); // nothing written until Enter
        QVERIFY(f.IsListedDepartment(QStringLiteral("OX")));
        QVERIFY(!f.IsListedDepartment(QStringLiteral("ox")));
        QVERIFY(!f.IsListedDepartment(QStringLiteral("  ")));
    }

    // The doctors' meal amount is added to an "NR" line only with NRMealDoctors.
    void mealAmount_data()
    {
        QTest::addColumn<bool>("setting");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("amount");
        QTest::newRow("NR, on") << true << "NR" << "410.5";
        QTest::newRow("NR, off") << false << "NR" << "350";
        QTest::newRow("NU, on") << true << "NU" << "350";
    }
    void mealAmount()
    {
        QFETCH(bool, setting);
        QFETCH(QString, dept);
        QFETCH(QString, amount);
        ChargeWard w;
        if (setting)
            w.parameter("ShowNRMealDoctors", "1");
        frmCharge &f = w.open();
        const QByteArray d = dept.toLatin1();
        fill(f, {Line{d.constData(), "NR01", "MEALS", "1", "350", "350"}});
        EntryGridColumns().setText(*f.mshflexEntry, 1, "MealAmount", QStringLiteral("60.5"));
        f.AddDoctorsMealAmount(1);
        QCOMPARE(f.mshflexEntry->TextMatrix(1, 6), amount);
    }
};

// The window the chart opens: its own header, department list and caption; reopened for
// another admission it starts afresh instead of carrying the lines over.
class PostChargesWindowTest : public QObject {
    Q_OBJECT
private slots:
    void opening()
    {
        ChargeWard w;
        frmCharge &f = w.open();
        QCOMPARE(f.windowTitle(), QStringLiteral("POST CHARGES"));
        QCOMPARE(f.lblDeptCode->text(), QStringLiteral("NIC"));
        QCOMPARE(f.txtId->text(), QStringLiteral("126001"));
        QCOMPARE(f.txtPatient->text(), QStringLiteral("DELA CRUZ, BABY BOY"));
        QCOMPARE(f.lvwDepartments->Count(), 4);
        QCOMPARE(f.lvwDepartments->subItem(2, 1), QStringLiteral("NURSING SERVICES"));
        QVERIFY(!f.frOxLegend->isHidden() && !f.cmdCloseTank->isHidden() && f.lblNote->isHidden());
        QVERIFY(f.cmdCDF->isHidden());
        QCOMPARE(f.Command1[5]->text(), QStringLiteral("&Ignore All"));

        fill(f, {kService});
        QCOMPARE(&w.open(), &f); // the same admission: the same window, lines kept
        QCOMPARE(f.mshflexEntry->TextMatrix(1, 1), QStringLiteral("NU"));
        MessageScript ms; // the lines dropped when asked
        ms.no(QStringLiteral("The charges entered for DELA CRUZ, BABY BOY are not saved yet."));
        frmCharge &other = w.open(QStringLiteral("126002"), QStringLiteral("H2"));
        ms.verifyDone();
        QCOMPARE(other.txtId->text(), QStringLiteral("126002"));
        QCOMPARE(other.mshflexEntry->Rows(), 2);
        QCOMPARE(other.mshflexEntry->TextMatrix(1, 1), QString());
        QCOMPARE(other.lvwDepartments->Count(), 4);
    }

    // Without tank tracking the legend and the button give way to the note.
    void withoutTanks()
    {
        ChargeWard w;
        w.hospital("isallowopenclosetank", 0);
        frmCharge &f = w.open();
        QVERIFY(f.frOxLegend->isHidden() && f.cmdCloseTank->isHidden() && !f.lblNote->isHidden());
    }
};

NURSERY_TEST(ChargeEntryGridTest)
NURSERY_TEST(PostChargesWindowTest)
#include "ChargeEntryTest.moc"
