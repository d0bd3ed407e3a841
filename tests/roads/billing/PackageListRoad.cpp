#include "billing/charges/entry/frmCharge.h"
#include "billing/engine/EntryGridColumns.h"
#include "billing/packages/frmListPackage.h"
#include "chart/frmFinal.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "roads/RoadTest.h"
#include "support/TestRegistry.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// The client whose main menu shows File > View Packages.
void clientTib(db::Connection &c)
{
    c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET ClientName = 'TIB'"));
}

// The row of the package list or the item list holding `text`, clicked in its description.
int clickRowOf(ui::FlexGrid &grid, const ui::ColumnTable &columns, const QString &text)
{
    const int row = roads::Road::findRow(grid, text);
    if (row > 0)
        roads::Road::clickCell(grid, row, columns.col("Description"));
    return row;
}

int billLines(db::Connection &c, const QString &idNum)
{
    return c.Query(QStringLiteral("SELECT COUNT(*) FROM BILLING.tbBillDailyBill WHERE IDNum = ?"), {idNum}).rows().front().front().toInt();
}

} // namespace

// The nursery's packages on a hospital of the client that offers them: viewed from the main
// menu (no Accept, nothing to copy to), and taken into the post-charges window, where a
// package with every item left out is refused in words and the entry grid stays as it was;
// with one item left in, that item becomes an entry line under the package, the others are
// kept aside as unused, and nothing is written until the nurse saves.
class PackageListRoad : public roads::RoadTest {
    Q_OBJECT
public:
    PackageListRoad() : RoadTest(clientTib) {}

private slots:
    void menuShowsEachPackagesItems()
    {
        m_road->modals().expect("frmListPackage", [](QDialog &d) {
            auto &w = static_cast<frmListPackage &>(d);
            QVERIFY(!w.cmdOption[1]->isVisible()); // view only
            const ui::ColumnTable &packages = frmListPackage::packageColumns();
            const ui::ColumnTable &items = frmListPackage::itemColumns();
            QVERIFY(clickRowOf(*w.mshflexPackage, packages, QStringLiteral("PKG05")) > 0);
            QCOMPARE(w.lblInfo[1]->text(), QStringLiteral("(PKG05)PHOTOTHERAPY PACKAGE"));
            QVERIFY2(w.lblInfo[2]->text().startsWith(QLatin1String("Gross: 4000")), qPrintable(w.lblInfo[2]->text()));
            QCOMPARE(w.mshflexPackageItems->Rows(), 5);
            const int phototherapy = roads::Road::findRow(*w.mshflexPackageItems, QStringLiteral("PHOTOTHERAPY PER DAY"));
            QVERIFY(phototherapy > 0);
            QCOMPARE(items.text(*w.mshflexPackageItems, phototherapy, "Quantity").trimmed(), QStringLiteral("3"));
            // a package without items lists none, and its list takes no click
            QVERIFY(clickRowOf(*w.mshflexPackage, packages, QStringLiteral("PKG04")) > 0);
            QCOMPARE(w.lblInfo[1]->text(), QStringLiteral("(PKG04)NICU OBSERVATION PACKAGE"));
            QVERIFY(!w.mshflexPackageItems->isEnabled());
            QVERIFY(items.text(*w.mshflexPackageItems, 1, "Item").trimmed().isEmpty());
            QVERIFY(roads::Road::click(d, QStringLiteral("cmdOption_0")));
        });
        QVERIFY(m_road->menu("mnuPackages"));
        QTRY_COMPARE(m_road->modals().pending(), 0);
    }

    void chargesTakeOnlyTheItemsLeftIn()
    {
        const QString baby = QStringLiteral("126001");
        frmFinal *chart = m_road->openChart(baby);
        QVERIFY(chart);
        QVERIFY(roads::Road::click(*chart, QStringLiteral("cmdNextPatient_5")));
        QVERIFY(frmCharge::isLoaded());
        frmCharge &f = frmCharge::instance();
        const int billed = billLines(m_road->conn(), baby);
        const ui::ColumnTable &charges = EntryGridColumns();
        m_road->modals().expect("frmListPackage", [&](QDialog &d) {
            auto &w = static_cast<frmListPackage &>(d);
            const ui::ColumnTable &items = frmListPackage::itemColumns();
            QVERIFY(clickRowOf(*w.mshflexPackage, frmListPackage::packageColumns(), QStringLiteral("PKG01")) > 0);
            ui::FlexGrid &list = *w.mshflexPackageItems;
            QCOMPARE(list.Rows(), 5);
            for (int r = 1; r < list.Rows(); ++r)
                roads::Road::clickCell(list, r, items.col("Description"));
            m_road->boxes().ok(QStringLiteral("Please select package items."));
            QVERIFY(roads::Road::click(d, QStringLiteral("cmdOption_1")));
            QCOMPARE(m_road->boxes().pending(), 0);
            QVERIFY(d.isVisible());
            QVERIFY(charges.text(*f.mshflexEntry, 1, "Item").trimmed().isEmpty());
            QVERIFY(clickRowOf(list, items, QStringLiteral("CORD CLAMP")) > 0);
            QVERIFY(roads::Road::click(d, QStringLiteral("cmdOption_1")));
        });
        QVERIFY(roads::Road::click(f, QStringLiteral("Command1_1")));
        QTRY_COMPARE(m_road->modals().pending(), 0);

        ui::FlexGrid &entry = *f.mshflexEntry;
        QCOMPARE(charges.text(entry, 1, "Item").trimmed(), QStringLiteral("20030"));
        QCOMPARE(charges.text(entry, 1, "Package").trimmed(), QStringLiteral("PKG01"));
        QCOMPARE(entry.Rows(), 2); // that line alone
        QStringList unused;
        for (int r = 1; r < f.mshflexPackageItems->Rows(); ++r)
            unused << ExcludedPackageItemColumns().text(*f.mshflexPackageItems, r, "Item").trimmed();
        QCOMPARE(unused, (QStringList{QStringLiteral("10003"), QStringLiteral("10024"), QStringLiteral("20003")}));
        QCOMPARE(billLines(m_road->conn(), baby), billed);

        // the entries dropped as the nurse drops them, and the window left as she leaves it
        m_road->boxes().yes(QStringLiteral("Entered data will be cleared."));
        QVERIFY(roads::Road::click(f, QStringLiteral("Command1_5")));
        QVERIFY(charges.text(entry, 1, "Item").trimmed().isEmpty());
        m_road->boxes().yes(QStringLiteral("Are you sure you want to leave Post Charges?"));
        QVERIFY(roads::Road::click(f, QStringLiteral("Command1_2")));
        QTRY_VERIFY(!frmCharge::isLoaded());
    }
};

NURSERY_TEST(PackageListRoad)
#include "PackageListRoad.moc"
