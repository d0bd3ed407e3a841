/*
 * Tests of package lines in the charge window: the button that opens the package picker, how
 * accepted lines look in the entry grid, and how a save records items left out or rolls all of it
 * back. PackagePosting arms a handler for the modal picker before clicking the button, so the
 * handler can choose P1, click its first items to leave them out and accept. items and leftOutItem
 * read back the entry grid's item column and the grid of left-out package items.
 */
#include "billing/PackageFixture.h"
#include "billing/engine/EntryGridColumns.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "support/Modal.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QPushButton>

using billingtest::cellOf;
using billingtest::choose;
using billingtest::click;
using billingtest::setCellOf;
using testsupport::MessageScript;

namespace {

// Package lines get this colour behind their cells, and their price and amount text takes the same
// colour so the prices can't be read.
constexpr ui::OleColor kLightRed = ui::RGB(255, 192, 192);
// The slip reference that the saved rows must carry in RefNum.
const QString kSlip = QStringLiteral("C1234") + QChar(0x00D1);

// Package lines posted as the nurse saves them; no slip printed.
class PackagePosting : public billingtest::PackageWard {
public:
    PackagePosting()
    {
        // PH keeps its stock card under itself, and no charge slip is printed.
        conn().Execute(QStringLiteral("UPDATE BUILD_FILE.tbCoRevenueCode SET StockCardRevenueID = 'PH' WHERE RevenueID = 'PH'"));
        hospital("IsPrintChargeSlip", 0);
    }
    qint64 count(const QString &table)
    {
        // The argument is pasted after FROM, so it may carry a WHERE clause, as in
        // saveRecordsLeftOutItems.
        return conn().Query(QStringLiteral("SELECT COUNT(*) AS N FROM ") + table)["N"].value().toLongLong();
    }
    // "&View NICU Packages", and in the picker: P1 with its first `leftOut` items left out, accepted.
    void addPackage(frmCharge &f, int leftOut)
    {
        // Armed before the click at the end, since the picker is modal and the click only returns
        // once it closes.
        testsupport::whenShown([leftOut] {
            auto *p = qobject_cast<frmListPackage *>(QApplication::activeModalWidget());
            QVERIFY(p);
            choose(*p, QStringLiteral("P1"));
            for (int r = 1; r <= leftOut; ++r)
                click(*p, r);
            p->cmdOption[1]->click();
        });
        f.Command1[1]->click();
    }
};

QStringList items(frmCharge &f)
{
    QStringList all;
    for (int r = 1; r < f.mshflexEntry->Rows(); ++r)
        all << cellOf(f, r, "Item");
    return all;
}

QString leftOutItem(frmCharge &f, int row)
{
    // Reads the Item column of the grid that holds the package items left out.
    return ExcludedPackageItemColumns().text(*f.mshflexPackageItems, row, "Item");
}

} // namespace

class ChargePackagesTest : public QObject {
    Q_OBJECT
private slots:
    // With DisablePackageIfNotTagged the picker opens only for an admission with a package.
    void button_data()
    {
        QTest::addColumn<bool>("onlyTagged");
        QTest::addColumn<bool>("tagged");
        QTest::addColumn<bool>("opens");
        QTest::newRow("only tagged, none tagged") << true << false << false;
        QTest::newRow("only tagged, tagged") << true << true << true;
        QTest::newRow("any admission") << false << false << true;
    }
    void button()
    {
        QFETCH(bool, onlyTagged);
        QFETCH(bool, tagged);
        QFETCH(bool, opens);
        PackagePosting w;
        if (onlyTagged)
            w.parameter("DisablePackageIfNotTagged", "1");
        if (tagged)
            w.conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET PackageID = 'P1' WHERE IDNum = '126001'"));
        frmCharge &f = w.open();
        bool opened = false;
        MessageScript ms;
        // When the picker must not open, the refusal box is scripted; when it must, the handler
        // records that it appeared and rejects it.
        if (!opens)
            ms.ok(QStringLiteral("Sorry, no package was tagged for this patient.\n\nPlease call the Admitting Department."));
        else
            testsupport::whenShown([&opened] {
                auto *p = qobject_cast<frmListPackage *>(QApplication::activeModalWidget());
                opened = p != nullptr;
                if (p)
                    p->reject();
            });
        f.Command1[1]->click();
        ms.verifyDone();
        QCOMPARE(opened, opens);
        // Either way nothing is added: the editor is hidden and the grid holds one empty line.
        QVERIFY(f.txtEntry->isHidden());
        QCOMPARE(items(f), QStringList{QString()});
    }

    // Accepted package lines are light red from column 1 with their prices unreadable, after the
    // nurse's own line; the current cell is column 1 of the last line, the editor hidden.
    void acceptedLines()
    {
        PackagePosting w;
        w.parameter("HidePackageItemPrice", "1");
        frmCharge &f = w.open();
        setCellOf(f, 1, "Dept", QStringLiteral("NU"));
        setCellOf(f, 1, "Item", QStringLiteral("NU05"));
        // Two lines, the nurse's NU05 and an empty one; the package lines are added after both.
        f.mshflexEntry->setRows(3);
        w.addPackage(f, 0);
        QCOMPARE(items(f), (QStringList{"NU05", "", "123", "NU01", "NU02"}));
        const int last = f.mshflexEntry->Rows() - 1;
        const int price = EntryGridColumns().col("UnitPrice"), amount = EntryGridColumns().col("Amount");
        // Rows 3 onward are package lines: light red behind from column 1 to the last column,
        // never behind column 0, with light red price and amount text.
        for (int r = 1; r <= last; ++r) {
            const bool package = r >= 3;
            QCOMPARE(f.mshflexEntry->CellBackColor(r, 1) == kLightRed, package);
            QCOMPARE(f.mshflexEntry->CellBackColor(r, f.mshflexEntry->Cols() - 1) == kLightRed, package);
            QVERIFY(f.mshflexEntry->CellBackColor(r, 0) != kLightRed);
            QCOMPARE(f.mshflexEntry->CellForeColor(r, price) == kLightRed && f.mshflexEntry->CellForeColor(r, amount) == kLightRed, package);
        }
        // The package price is written unrounded.
        QCOMPARE(cellOf(f, last, "UnitPrice"), QStringLiteral("33.3333333333333"));
        QCOMPARE(f.mshflexEntry->Row(), last);
        QCOMPARE(f.mshflexEntry->Col(), 1);
        QVERIFY(f.txtEntry->isHidden());
    }

    // The item left out is recorded with the slip; the grids are set up afresh after it.
    void saveRecordsLeftOutItems()
    {
        PackagePosting w;
        frmCharge &f = w.open();
        w.addPackage(f, 1);
        QCOMPARE(leftOutItem(f, 1), QStringLiteral("123"));
        billingtest::saveAsNurse(f);
        const db::Recordset rs = w.conn().Query(QStringLiteral(
            "SELECT IDNum, PackageID, ItemID, RevenueID, Quantity, UnitPrice, LocationID, UserID, RefNum FROM STATION.tbNurseUnusedPackageItems"));
        // One row for the left-out 123: quantity 2 at 0.5 each, under PH at PH01, entered by N001
        // with the slip.
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE((QStringList{rs["IDNum"].text(), rs["PackageID"].text(), rs["ItemID"].text(), rs["RevenueID"].text(), rs["LocationID"].text(),
                              rs["UserID"].text(), rs["RefNum"].text()}),
                 (QStringList{"126001", "P1", "123", "PH", "PH01", "N001", kSlip}));
        QCOMPARE(rs["Quantity"].value().toDouble(), 2.0);
        QCOMPARE(rs["UnitPrice"].value().toDouble(), 0.5);
        // The two package lines still taken are billed under P1.
        QCOMPARE(w.count(QStringLiteral("BILLING.tbBillDailyBill WHERE PackageID = 'P1'")), 2);
        // After the save both grids start over.
        QCOMPARE(leftOutItem(f, 1), QString());
        QCOMPARE(items(f), QStringList{QString()});
    }

    // A record that fails takes the slip with it; both grids stay for another try.
    void failingRecordRollsBack()
    {
        PackagePosting w;
        frmCharge &f = w.open();
        w.addPackage(f, 1);
        // A unit price that is not a number makes the left-out item's record fail during the save.
        ExcludedPackageItemColumns().setText(*f.mshflexPackageItems, 1, "UnitPrice", QStringLiteral("abc"));
        billingtest::saveAsNurse(f, {QStringLiteral("is not a unit price")});
        QCOMPARE(w.count(QStringLiteral("STATION.tbNurseUnusedPackageItems")), 0);
        QCOMPARE(w.count(QStringLiteral("BILLING.tbBillDailyBill")), 0);
        QCOMPARE(w.count(QStringLiteral("STATION.tbNurseLogBook")), 0);
        // The slip counter reads 1234, the number a successful save stamps into RefNum, so the
        // failed save left it unused.
        QCOMPARE(w.conn().Query(QStringLiteral("SELECT ChargeSlip FROM STATION.tbNURChargeSlip"))["ChargeSlip"].value().toLongLong(), 1234);
        // The entry grid keeps the two package lines and the left-out grid keeps 123, ready for
        // another save.
        QCOMPARE(items(f), (QStringList{"NU01", "NU02"}));
        QCOMPARE(leftOutItem(f, 1), QStringLiteral("123"));
    }
};

NURSERY_TEST(ChargePackagesTest)
#include "ChargePackagesTest.moc"
