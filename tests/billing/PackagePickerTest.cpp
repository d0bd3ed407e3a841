/*
 * Checks the package picker: listing the ward's packages, choosing one, the stock checks made
 * while its items load, toggling items in or out, the ordered refusals of Accept, the copy into
 * the charge grid and the left-out-items grid, exact unit-price division, and closing. PackageWard
 * seeds the packages and stock, and each test sets hospital values or parameters on it before
 * Form_Load reads them. Targets lays out the picker's two target grids with the charge window's
 * own column layouts and can list every cell, so refusals can be shown to change nothing.
 */
#include "billing/PackageFixture.h"
#include "billing/engine/EntryGridColumns.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "support/Modal.h"
#include "support/TestRegistry.h"

#include <QLabel>
#include <QPushButton>

using billingtest::PackageWard;
using billingtest::choose;
using billingtest::click;
using billingtest::itemColumn;
using testsupport::MessageScript;

namespace {

// Shown for item 125 of P2, which has no stock: when P2 loads with the stock rule on and again
// when the nurse clicks that item.
const QString kNoStock125 = QStringLiteral("There is no stock left for EMPTY SHELF. The item will not be included in the request.");

// The two target grids of a charge window, laid out and empty.
struct Targets {
    Targets()
    {
        // Each grid gets the same column layout the charge window uses, so the picker's writes can
        // be read back by column key.
        EntryGridColumns().apply(source);
        ExcludedPackageItemColumns().apply(leftOut);
    }
    QString charge(int row, const char *key) const { return EntryGridColumns().text(source, row, key); }
    void setCharge(int row, const char *key, const QString &text) { EntryGridColumns().setText(source, row, key, text); }
    QString excluded(int row, const char *key) const { return ExcludedPackageItemColumns().text(leftOut, row, key); }
    // Every cell of both grids, to tell that nothing changed.
    QStringList cells() const
    {
        QStringList all;
        // The header row is included, so renamed or added rows also count as a change.
        for (const ui::FlexGrid *g : {&source, &leftOut})
            for (int r = 0; r < g->Rows(); ++r)
                for (int c = 0; c < g->Cols(); ++c)
                    all << g->TextMatrix(r, c);
        return all;
    }
    ui::FlexGrid source, leftOut;
};

bool shows(const frmListPackage &p, int row, int picture)
{
    // A mark of "1" maps to picture 2 and a mark of "2" to picture 3, as loading() calls it;
    // picture 0 means an empty cell. The pixmaps are compared as images.
    const QPixmap shown = p.mshflexPackageItems->CellPicture(row, frmListPackage::itemColumns().col("Marker"));
    if (picture == 0)
        return shown.isNull();
    return !shown.isNull() && shown.toImage() == frmListPackage::ListImage(picture).toImage();
}

} // namespace

class PackagePickerTest : public QObject {
    Q_OBJECT
private slots:
    // The ward's packages are listed afresh at each opening, or one blank row, disabled;
    // Accept waits for a package to be chosen.
    void opening()
    {
        PackageWard w;
        for (bool none : {false, true}) {
            if (none)
                w.conn().Execute(QStringLiteral("UPDATE BUILD_FILE.tbCoAdmPackage SET PackageType = 7"));
            // A new picker on each pass shows the list is read at each opening.
            frmListPackage p;
            p.Form_Load();
            QStringList codes;
            for (int r = 1; r < p.mshflexPackage->Rows(); ++r)
                codes << frmListPackage::packageColumns().text(*p.mshflexPackage, r, "Code");
            QCOMPARE(codes, none ? QStringList{QString()} : (QStringList{"P1", "P2", "P3", "P4"}));
            QCOMPARE(p.mshflexPackage->isEnabled(), !none);
            // Accept stays disabled until a package is chosen.
            QVERIFY(!p.cmdOption[1]->isEnabled());
            QCOMPARE(p.lblInfo[1]->text(), QString());
        }
    }

    // The chosen package is named in the captions and its row alone is underlined and red.
    void choosing()
    {
        PackageWard w;
        frmListPackage p;
        p.Form_Load();
        choose(p, QStringLiteral("P2"));
        // P2 is chosen first, so the check below shows that its highlight was cleared and only
        // P1's row 1 is underlined and red.
        choose(p, QStringLiteral("P1"));
        QCOMPARE(p.lblInfo[1]->text(), QStringLiteral("(P1)FULL PACKAGE"));
        // The fixture's GrossAmount of 300.0 is shown without decimals.
        QCOMPARE(p.lblInfo[2]->text(), QStringLiteral("Gross: 300"));
        QCOMPARE(itemColumn(p, "Item"), (QStringList{"123", "NU01", "NU02"}));
        for (int r = 0; r < p.mshflexPackage->Rows(); ++r) {
            QCOMPARE(p.mshflexPackage->CellFontUnderline(r, 2), r == 1);
            QCOMPARE(p.mshflexPackage->CellForeColor(r, 2), r == 1 ? ui::OleColor(255) : ui::SysColor::WindowText);
        }
        QVERIFY(p.cmdOption[1]->isEnabled());
    }

    // The items as loaded: the stock rule, a quantity of 0, a package without items.
    void loading_data()
    {
        QTest::addColumn<QString>("package");
        QTest::addColumn<bool>("stockRule");
        QTest::addColumn<bool>("dontAllowIncomplete");
        QTest::addColumn<QStringList>("marks");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("accept");
        const QString zero = QStringLiteral("The package holds no quantity of PARACETAMOL DROPS.");
        // Traces: P4 with the stock rule gives 123 a quantity of 0 (zero message, left out) and
        // SUP1 needs 2.5 against a stock read as 2 (gauze message, left out). Without the rule
        // only the zero message appears and SUP1 stays in. P3 has no items and gives one blank
        // row; in the data it is accepted only when NICUDontAllowINCPackage is set.
        const QString gauze = QStringLiteral("There is no stock left for GAUZE."); // 2.5 on hand reads as 2
        QTest::newRow("in stock") << "P1" << true << true << QStringList{"1", "1", "1"} << QStringList{} << true;
        QTest::newRow("no items") << "P3" << false << false << QStringList{""} << QStringList{} << false;
        QTest::newRow("no items, incomplete refused") << "P3" << false << true << QStringList{""} << QStringList{} << true;
        // NU01 has no stock location: its 99 are never compared
        QTest::newRow("short") << "P2" << true << false << QStringList{"2", "1"} << QStringList{kNoStock125} << true;
        // P2 with 125 left out is refused at Accept once incomplete packages are disallowed.
        QTest::newRow("short, incomplete refused") << "P2" << true << true << QStringList{"2", "1"} << QStringList{kNoStock125} << false;
        QTest::newRow("short, no stock rule") << "P2" << false << true << QStringList{"1", "1"} << QStringList{} << true;
        QTest::newRow("zero quantity, rounded stock") << "P4" << true << false << QStringList{"2", "2"} << QStringList{zero, gauze} << true;
        QTest::newRow("zero quantity, incomplete refused") << "P4" << false << true << QStringList{"2", "1"} << QStringList{zero} << true;
    }
    void loading()
    {
        QFETCH(QString, package);
        QFETCH(bool, stockRule);
        QFETCH(bool, dontAllowIncomplete);
        QFETCH(QStringList, marks);
        QFETCH(QStringList, messages);
        QFETCH(bool, accept);
        PackageWard w;
        // AllowZeroOnHand 1 is the case the data calls the stock rule.
        w.hospital("AllowZeroOnHand", stockRule ? 1 : 0);
        if (dontAllowIncomplete)
            w.parameter("NICUDontAllowINCPackage", "1");
        frmListPackage p;
        p.Form_Load();
        MessageScript ms;
        for (const QString &m : messages)
            ms.ok(m);
        choose(p, package);
        ms.verifyDone();
        for (const ui::MessageRequest &box : ms.boxes()) {
            QCOMPARE(box.icon, ui::Icon::Critical);
            QCOMPARE(box.title, QStringLiteral("Notification"));
        }
        QCOMPARE(itemColumn(p, "Mark"), marks);
        for (int r = 1; r <= marks.size(); ++r)
            QVERIFY(shows(p, r, marks[r - 1] == "1" ? 2 : marks[r - 1] == "2" ? 3 : 0));
        // The items grid is enabled only when its first item cell is filled, so P3's blank row
        // leaves it disabled.
        QCOMPARE(p.mshflexPackageItems->isEnabled(), !itemColumn(p, "Item").first().isEmpty());
        QCOMPARE(p.cmdOption[1]->isEnabled(), accept);
    }

    // A click toggles an item's mark, picture and colours; an item short of stock stays left
    // out; a row without an item is refused.
    void toggling()
    {
        PackageWard w;
        w.hospital("AllowZeroOnHand", 1);
        frmListPackage p;
        p.Form_Load();
        MessageScript ms;
        // P2 loads with 125 already left out, hence this message.
        ms.ok(kNoStock125); // loading
        choose(p, QStringLiteral("P2"));
        const int last = p.mshflexPackageItems->Cols() - 1;
        // Clicking NU01 leaves it out: mark "2", picture 3, and red text out to the last column.
        click(p, 2);
        QCOMPARE(itemColumn(p, "Mark"), (QStringList{"2", "2"}));
        QVERIFY(shows(p, 2, 3));
        QCOMPARE(p.mshflexPackageItems->CellForeColor(2, last), ui::OleColor(255));
        // A second click puts it back: mark "1", picture 2 and normal text colour.
        click(p, 2);
        QCOMPARE(itemColumn(p, "Mark"), (QStringList{"2", "1"}));
        QVERIFY(shows(p, 2, 2));
        QCOMPARE(p.mshflexPackageItems->CellForeColor(2, 1), ui::SysColor::WindowText);
        ms.ok(kNoStock125);
        // Clicking 125 repeats the no-stock message and keeps it left out.
        click(p, 1);
        QCOMPARE(itemColumn(p, "Mark"), (QStringList{"2", "1"}));
        QVERIFY(shows(p, 1, 3));

        choose(p, QStringLiteral("P3"));
        ms.ok(QStringLiteral("No Items To Select."));
        // P3's blank row refuses the click with an information box.
        click(p, 1);
        ms.verifyDone();
        QCOMPARE(ms.last().icon, ui::Icon::Information);
    }

    // With NoPackageItemExclude the marker column is hidden and clicks change nothing.
    void togglingRefused()
    {
        PackageWard w;
        w.parameter("NoPackageItemExclude", "1");
        frmListPackage p;
        p.Form_Load();
        choose(p, QStringLiteral("P1"));
        // The marker column is shown at width 0, and the click leaves all three items in.
        QCOMPARE(p.mshflexPackageItems->ColWidth(frmListPackage::itemColumns().col("Marker")), 0);
        click(p, 1);
        QCOMPARE(itemColumn(p, "Mark"), (QStringList{"1", "1", "1"}));
        QVERIFY(shows(p, 1, 2));
    }

    // Accept's refusals in their order: each keeps both grids as they were and the window open.
    void refusals_data()
    {
        QTest::addColumn<bool>("dontMix");
        QTest::addColumn<QString>("firstPackage"); // "-": the first line is empty
        QTest::addColumn<bool>("allLeftOut");
        QTest::addColumn<QString>("message");
        const QString nonPackage = QStringLiteral("Please don't mix non-package and package items.");
        const QString twice = QStringLiteral("Package was previously added to the list of charges.");
        const QString two = QStringLiteral("Please don't mix two or more packages in a single chargeslip.");
        QTest::newRow("every item left out") << true << "" << true << "Please select package items.";
        QTest::newRow("no mixing, a line without package") << true << "" << false << nonPackage;
        QTest::newRow("no mixing, another package") << true << "P9" << false << two;
        QTest::newRow("no mixing, the same package") << true << "P1" << false << twice;
        QTest::newRow("the same package") << false << "P1" << false << twice;
        QTest::newRow("no mixing, empty grid") << true << "-" << false << "";
        QTest::newRow("mixing allowed") << false << "" << false << "";
    }
    void refusals()
    {
        QFETCH(bool, dontMix);
        QFETCH(QString, firstPackage);
        QFETCH(bool, allLeftOut);
        QFETCH(QString, message);
        PackageWard w;
        if (dontMix)
            w.parameter("DontMixPackages", "1");
        Targets t;
        if (firstPackage != QLatin1String("-")) {
            t.setCharge(1, "Dept", QStringLiteral("NU"));
            t.setCharge(1, "Item", QStringLiteral("NU05"));
            t.setCharge(1, "Package", firstPackage);
        }
        frmListPackage p;
        p.setSourceGrid(&t.source);
        p.setPackageGrid(&t.leftOut);
        p.Form_Load();
        choose(p, QStringLiteral("P1"));
        if (allLeftOut)
            for (int r = 1; r <= 3; ++r)
                click(p, r);
        const QStringList before = t.cells();
        MessageScript ms;
        if (!message.isEmpty())
            ms.ok(message);
        // A refusal never accepts the dialog, so result() stays Rejected.
        p.cmdOption[1]->click();
        ms.verifyDone();
        if (message.isEmpty()) {
            QCOMPARE(p.result(), int(QDialog::Accepted));
            QVERIFY(t.cells() != before);
            return;
        }
        // Only the all-left-out refusal is critical; the mixing and duplicate refusals are
        // information boxes.
        QCOMPARE(ms.last().icon, allLeftOut ? ui::Icon::Critical : ui::Icon::Information);
        QCOMPARE(p.result(), int(QDialog::Rejected));
        QCOMPARE(t.cells(), before);
    }

    // The copy: charged items into the charge grid (filling an empty first line), left-out
    // ones into the package-items grid with the package's code; unit prices as the grids
    // write numbers.
    void copy_data()
    {
        QTest::addColumn<bool>("filled");
        QTest::newRow("empty grids") << false;
        QTest::newRow("filled grids") << true;
    }
    void copy()
    {
        QFETCH(bool, filled);
        PackageWard w;
        Targets t;
        t.setCharge(1, "MealAmount", QStringLiteral("kept"));
        if (filled) {
            t.setCharge(1, "Dept", QStringLiteral("NU"));
            t.setCharge(1, "Item", QStringLiteral("NU05"));
            t.source.setRows(3); // and the empty line the editor added
            ExcludedPackageItemColumns().setText(t.leftOut, 1, "Item", QStringLiteral("OLD1"));
        }
        frmListPackage p;
        p.setSourceGrid(&t.source);
        p.setPackageGrid(&t.leftOut);
        p.Form_Load();
        choose(p, QStringLiteral("P1"));
        click(p, 3); // NU02 left out
        p.cmdOption[1]->click();
        QCOMPARE(p.result(), int(QDialog::Accepted));

        const int first = filled ? 3 : 1;
        QCOMPARE(t.source.Rows(), first + 2);
        QCOMPARE(t.source.TextMatrix(first, 0), QStringLiteral(" %1").arg(first));
        QCOMPARE(t.source.TextMatrix(first + 1, 0), QStringLiteral(" %1").arg(first + 1));
        struct Expected {
            const char *dept, *item, *description, *quantity, *price, *amount, *location, *dosage;
        };
        // Unit prices: 1/2 gives ".5" and 10/4 gives "2.5". Amounts show two decimals, 123 takes
        // PH01 as its location and NU items have none, and PickerColumn repeats the unit price.
        const Expected lines[] = {{"PH", "123", "PARACETAMOL DROPS", "2", ".5", "1.00", "PH01", "OD"},
                                  {"NU", "NU01", "NURSING CARE", "4", "2.5", "10.00", "", ""}};
        for (int i = 0; i < 2; ++i) {
            const Expected &e = lines[i];
            const int r = first + i;
            const QStringList got{t.charge(r, "Dept"),   t.charge(r, "Item"),     t.charge(r, "Description"),  t.charge(r, "Quantity"),
                                  t.charge(r, "UnitPrice"), t.charge(r, "Amount"), t.charge(r, "Location"),    t.charge(r, "PickerColumn"),
                                  t.charge(r, "Package"), t.charge(r, "DosageID")};
            QCOMPARE(got, (QStringList{e.dept, e.item, e.description, e.quantity, e.price, e.amount, e.location, e.price, "P1", e.dosage}));
        }
        QCOMPARE(t.charge(1, "MealAmount"), QStringLiteral("kept"));
        // Empty grid: header plus NU02 makes 2 rows. Filled: OLD1 keeps row 1 and NU02 lands in
        // row 2. Its unit price is 100/3.
        QCOMPARE(t.leftOut.Rows(), filled ? 3 : 2);
        const int out = filled ? 2 : 1;
        QCOMPARE((QStringList{t.excluded(out, "Item"), t.excluded(out, "Revenue"), t.excluded(out, "Description"), t.excluded(out, "Quantity"),
                              t.excluded(out, "UnitPrice"), t.excluded(out, "Location"), t.excluded(out, "Package")}),
                 (QStringList{"NU02", "NU", "CORD CARE", "3", "33.3333333333333", "", "P1"}));
    }

    // A package line's unit price, divided exactly: no binary fraction shows in its digits.
    void unitPrice_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        // 100/3 comes to 15 significant digits. 200/3 rounds its last digit up. 0.30/0.10 gives 3
        // exactly, whereas double division gives 2.9999999999999996. A leading zero is dropped, a
        // blank amount counts as 0, and a quantity of 0 gives an empty price.
        QTest::newRow("a third") << "100.00" << "3" << "33.3333333333333";
        QTest::newRow("rounded up at the last digit") << "200" << "3" << "66.6666666666667";
        QTest::newRow("a part of one") << "1" << "2" << ".5";
        QTest::newRow("below a tenth") << "0.10" << "3" << ".0333333333333333";
        QTest::newRow("binary fractions") << "0.30" << "0.10" << "3";
        QTest::newRow("a credit") << "-5" << "2" << "-2.5";
        QTest::newRow("no amount") << "" << "2" << "0";
        QTest::newRow("no quantity") << "100" << "0" << "";
    }
    void unitPrice()
    {
        QFETCH(QString, amount);
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QCOMPARE(PackageUnitPrice(amount, quantity), price);
    }

    // Opened from the main menu: Accept hidden, browsing and toggling work.
    void viewOnly()
    {
        PackageWard w;
        frmListPackage p;
        // Accept is hidden before Form_Load, as the main menu opens the picker, and calling
        // Accept() directly still leaves the result Rejected.
        p.cmdOption[1]->setVisible(false);
        p.Form_Load();
        choose(p, QStringLiteral("P1"));
        click(p, 1);
        QCOMPARE(itemColumn(p, "Mark"), (QStringList{"2", "1", "1"}));
        QVERIFY(!p.cmdOption[1]->isVisibleTo(&p));
        p.Accept();
        QCOMPARE(p.result(), int(QDialog::Rejected));
    }

    // "Close", the exit icon and either legend picture close the window.
    void closing()
    {
        PackageWard w;
        frmListPackage p;
        // Each control gets its own modal run, and whether the window closed is read inside the
        // shown callback, before exec returns.
        for (QWidget *control : std::initializer_list<QWidget *>{p.cmdOption[0], p.imgLegend[0], p.imgLegend[1], p.imgLegend[2]}) {
            bool closed = false;
            testsupport::whenShown(p, [&] {
                QTest::mouseClick(control, Qt::LeftButton);
                closed = !p.isVisible();
            });
            p.exec();
            QVERIFY2(closed, qPrintable(control->objectName()));
        }
    }

    // A stock read that fails while choosing shows the error notice and keeps the package
    // shown before, which Accept then copies under its own code.
    void failingStockRead()
    {
        PackageWard w;
        // With the stock rule on, choosing a package reads tbInvOnHand, so dropping that table
        // makes choosing P4 fail.
        w.hospital("AllowZeroOnHand", 1);
        Targets t;
        frmListPackage p;
        p.setSourceGrid(&t.source);
        p.setPackageGrid(&t.leftOut);
        p.Form_Load();
        choose(p, QStringLiteral("P1"));
        testsupport::TestDatabase::executeAsOwner(w.conn(), QStringLiteral("DROP TABLE INVENTORY.tbInvOnHand"));
        MessageScript ms;
        ms.ok(QStringLiteral("Please notify your IT department."));
        choose(p, QStringLiteral("P4"));
        ms.verifyDone();
        // After the failure the captions, items and selected row all still belong to P1.
        QCOMPARE(p.lblInfo[1]->text(), QStringLiteral("(P1)FULL PACKAGE"));
        QCOMPARE(itemColumn(p, "Item"), (QStringList{"123", "NU01", "NU02"}));
        QCOMPARE(p.mshflexPackage->Row(), 1);
        // Moving the row cursor without a click does not change the chosen package, so Accept
        // copies P1's items under P1.
        p.mshflexPackage->setRow(3); // the cursor moves on without a click
        p.cmdOption[1]->click();
        QCOMPARE(t.charge(1, "Package"), QStringLiteral("P1"));
    }
};

NURSERY_TEST(PackagePickerTest)
#include "PackagePickerTest.moc"
