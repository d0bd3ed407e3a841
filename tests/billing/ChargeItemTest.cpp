/*
 * Data-driven tests of what the charge window's entry grid does when a cell is typed into: the
 * department cell, then the item cell for pharmacy stock, duplicate items, the formulary, dosages,
 * doctors' fees and services. Each test builds a fresh EditorWard and changes its settings, either
 * through the row's Arrange step or through direct SQL, before open(). It then seeds row 1 with
 * setCellOf and arms a MessageScript with the boxes the step must raise. Next it types through
 * enter, checks with verifyDone that every scripted box came, and compares the row's cells and the
 * cell the editor ended on.
 */
#include "billing/EditorFixture.h"
#include "billing/dialogs/frmDoctorsFee.h"
#include "foundation/state/CurrentPatient.h"
#include "support/Modal.h"
#include "support/TestRegistry.h"

#include <QLineEdit>

using billingtest::cellOf;
using billingtest::EditorWard;
using billingtest::enter;
using testsupport::MessageScript;

namespace {

using Arrange = std::function<void(EditorWard &)>;

// What a row holds after the look-up: item, description, quantity, unit price, amount.
QStringList line(frmCharge &f, int row = 1)
{
    // Five cells in the order the data rows list them, so that a whole expected line is compared
    // at once; an unpriced cell compares as an empty string.
    return {cellOf(f, row, "Item"), cellOf(f, row, "Description"), cellOf(f, row, "Quantity"), cellOf(f, row, "UnitPrice"),
            cellOf(f, row, "Amount")};
}

// The grid's current row and column, compared with std::pair(1, col) to tell which cell the editor
// stopped on.
std::pair<int, int> at(frmCharge &f)
{
    return {f.mshflexEntry->Row(), f.mshflexEntry->Col()};
}

} // namespace

// Registers the Arrange callback type with Qt's meta-type system, so that a QTest data column can
// carry it and QFETCH can read it back.
Q_DECLARE_METATYPE(Arrange)

class ChargeItemTest : public QObject {
    Q_OBJECT
private slots:
    // The department cell: a code of the list only, and a filled row emptied after a Yes.
    void department_data()
    {
        QTest::addColumn<QString>("before");      // the row's department; "NU" rows carry a service
        // Whether row 1 also holds the description NURSING CARE, which decides whether a change of
        // department asks before emptying the row.
        QTest::addColumn<bool>("described");
        QTest::addColumn<QString>("typed");
        // The boxes the entry must raise, in order; an entry led by Yes: or No: carries the answer
        // the script gives.
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("col");             // where the editor is; 0 hidden
        // An unlisted code is refused with a box, the cell stays empty and the editor stays on
        // column 1 for another try.
        QTest::newRow("not listed") << "" << false << "XY" << QStringList{"Department code does not exist."} << "" << "" << 1;
        // Emptying a filled department is refused the same way, and the row keeps NU and NU01.
        QTest::newRow("empty") << "NU" << true << "" << QStringList{"Department code does not exist."} << "NU" << "NU01" << 1;
        // Yes takes DR, empties the item and moves the editor on to column 2, the item cell.
        QTest::newRow("changed, Yes") << "NU" << true << "DR" << QStringList{"Yes:This will remove NURSING CARE.\n\nAre you sure"} << "DR"
                                      << "" << 2;
        // No keeps the row as it was and hides the editor.
        QTest::newRow("changed, No") << "NU" << true << "DR" << QStringList{"No:This will remove"} << "NU" << "NU01" << 0;
        // Without a description no question is asked: DR is taken while NU01 stays in the item
        // cell.
        QTest::newRow("changed, no description") << "NU" << false << "DR" << QStringList{} << "DR" << "NU01" << 2;
        // Retyping the row's own code asks nothing and changes nothing.
        QTest::newRow("same code") << "NU" << true << "NU" << QStringList{} << "NU" << "NU01" << 2;
    }
    void department()
    {
        QFETCH(QString, before);
        QFETCH(bool, described);
        QFETCH(QString, typed);
        QFETCH(QStringList, boxes);
        QFETCH(QString, dept);
        QFETCH(QString, item);
        QFETCH(int, col);
        EditorWard w;
        frmCharge &f = w.open();
        // Row 1 is seeded directly: an item only when it has a department, and the description
        // only when described is set.
        billingtest::setCellOf(f, 1, "Dept", before);
        if (!before.isEmpty())
            billingtest::setCellOf(f, 1, "Item", QStringLiteral("NU01"));
        if (described)
            billingtest::setCellOf(f, 1, "Description", QStringLiteral("NURSING CARE"));
        // The script is armed before typing because the boxes are modal and would otherwise wait
        // for an answer.
        MessageScript ms;
        billingtest::expectBoxes(ms, boxes);
        enter(f, 1, 1, typed);
        ms.verifyDone();
        // The title Notification. is checked only when the first box is the does-not-exist
        // refusal.
        if (!boxes.isEmpty() && boxes[0].contains(QLatin1String("does not exist")))
            QCOMPARE(ms.boxes().front().title, QStringLiteral("Notification."));
        QCOMPARE(cellOf(f, 1, "Dept"), dept);
        QCOMPARE(cellOf(f, 1, "Item"), item);
        if (col == 0)
            QVERIFY(f.txtEntry->isHidden());
        else
            QCOMPARE(at(f), std::pair(1, col));
    }

    // Items of the pharmacy: by code or from the list, each refusal with its message, the
    // stock rule, and the markup of admission type "9".
    void inventoryItem_data()
    {
        QTest::addColumn<Arrange>("arrange");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<int>("col");
        const Arrange none = [](EditorWard &) {};
        // Item 123 as it looks up under PH by default: quantity 1, unit price 60, amount 60.
        const QStringList paracetamol{"123", "PARACETAMOL DROPS", "1", "60", "60"};
        const QStringList empty{"", "", "", "", ""};
        QTest::newRow("by code") << none << "123" << QStringList{} << paracetamol << 4;
        // With a pick set on the supplies list, the partial text PARA resolves to 123.
        QTest::newRow("from the list") << Arrange([](EditorWard &w) { w.supplies().pick = QStringLiteral("123"); }) << "PARA"
                                       << QStringList{} << paracetamol << 4;
        // Without a pick nothing is taken, and the editor stays on the item at column 2.
        QTest::newRow("list closed") << none << "PARA" << QStringList{} << empty << 2;
        QTest::newRow("not found") << none << "999" << QStringList{"Item code does not exist."} << empty << 2;
        QTest::newRow("inactive") << none << "124" << QStringList{"Record is inactive."} << empty << 2;
        // With AllowZeroOnHand at 1, item 125, which has no stock, is refused by name; the next
        // row shows it taken at 7 when the rule is off.
        QTest::newRow("no stock, stock rule on") << Arrange([](EditorWard &w) { w.setting("AllowZeroOnHand", 1); }) << "125"
                                                 << QStringList{"There is no stock left for EMPTY SHELF."} << empty << 2;
        QTest::newRow("no stock, stock rule off") << none << "125" << QStringList{} << QStringList{"125", "EMPTY SHELF", "1", "7", "7"} << 4;
        // Quantity 1 at cost 50 with a markup of 10: the unit price cell shows 50 and the amount
        // 50 × 1.10 = 55.
        QTest::newRow("markup 10 on cost 50") << Arrange([](EditorWard &w) { w.markup(); }) << "123" << QStringList{}
                                              << QStringList{"123", "PARACETAMOL DROPS", "1", "50", "55"} << 4;
        // Under client name TOLV the same setup gives the ordinary 60 and 60 of the by-code row,
        // without the 55.
        QTest::newRow("markup, client TOLV") << Arrange([](EditorWard &w) {
            w.markup();
            w.setting("ClientName", "TOLV");
        }) << "123" << QStringList{} << paracetamol << 4;
        // With AppendDrugDescCharge on, further text, here BOTTLE, follows the item name in the
        // description.
        QTest::newRow("description appended") << Arrange([](EditorWard &w) { w.conn().Execute(QStringLiteral("UPDATE STATION.tbNursing_Settings SET AppendDrugDescCharge = 1")); }) << "123"
                                              << QStringList{} << QStringList{"123", "PARACETAMOL DROPS BOTTLE", "1", "60", "60"} << 4;
    }
    void inventoryItem()
    {
        QFETCH(Arrange, arrange);
        QFETCH(QString, typed);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, row);
        QFETCH(int, col);
        EditorWard w;
        arrange(w);
        frmCharge &f = w.open();
        // The item is entered under PH, the pharmacy department whose stock location is PH01.
        billingtest::setCellOf(f, 1, "Dept", QStringLiteral("PH"));
        MessageScript ms;
        billingtest::expectBoxes(ms, boxes);
        enter(f, 1, 2, typed);
        ms.verifyDone();
        QCOMPARE(line(f), row);
        QCOMPARE(at(f), std::pair(1, col));
        // Only an accepted item is checked for the location PH01 and for LookUpPrice, which must
        // equal the unit price shown.
        if (col == 4) {
            QCOMPARE(cellOf(f, 1, "Location"), QStringLiteral("PH01"));
            QCOMPARE(cellOf(f, 1, "LookUpPrice"), row[3]);
        }
    }

    // The same item on another row of the same department is refused and the current row's
    // description emptied; under another department it is accepted.
    void duplicateItem_data()
    {
        QTest::addColumn<QString>("otherDept");
        QTest::addColumn<bool>("refused");
        QTest::newRow("same department") << "PH" << true;
        QTest::newRow("another department") << "NU" << false;
    }
    void duplicateItem()
    {
        QFETCH(QString, otherDept);
        QFETCH(bool, refused);
        EditorWard w;
        frmCharge &f = w.open();
        f.mshflexEntry->setRows(3);
        billingtest::setCellOf(f, 1, "Dept", otherDept);
        billingtest::setCellOf(f, 1, "Item", QStringLiteral("123"));
        billingtest::setCellOf(f, 2, "Dept", QStringLiteral("PH"));
        billingtest::setCellOf(f, 2, "Description", QStringLiteral("OLD TEXT"));
        MessageScript ms;
        if (refused)
            ms.ok(QStringLiteral("Can't charge the same Medicine/Supply."));
        enter(f, 2, 2, QStringLiteral("123"));
        ms.verifyDone();
        // A refusal empties the description; an acceptance replaces it with the looked-up name.
        QCOMPARE(cellOf(f, 2, "Description"), refused ? QString() : QStringLiteral("PARACETAMOL DROPS"));
    }

    // The national formulary: a refusal or a question for an item off the list, only for
    // the admissions the CF4 rules cover and not at a central-supply location.
    void formulary_data()
    {
        // NoPNFByPass set, which turns the question into a plain refusal.
        QTest::addColumn<bool>("noBypass");
        // Whether hospital number H1 gets a Philhealth number in tbMaster2, which is what brings
        // the admission under the CF4 rules.
        QTest::addColumn<bool>("cf4");
        // InventoryType of PH01; C is the central-supply type that skips the check.
        QTest::addColumn<QString>("inventoryType");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("no bypass") << true << true << "P" << QStringList{"tagged as Non-PNDF"} << false;
        QTest::newRow("asked, No") << false << true << "P" << QStringList{"No:not under PNF list"} << false;
        QTest::newRow("asked, Yes") << false << true << "P" << QStringList{"Yes:not under PNF list"} << true;
        QTest::newRow("central supply") << true << true << "C" << QStringList{} << true;
        QTest::newRow("no CF4 rules") << true << false << "P" << QStringList{} << true;
    }
    void formulary()
    {
        QFETCH(bool, noBypass);
        QFETCH(bool, cf4);
        QFETCH(QString, inventoryType);
        QFETCH(QStringList, boxes);
        QFETCH(bool, accepted);
        EditorWard w;
        // CheckPNF turns the formulary check on for every data row.
        w.parameter("CheckPNF", "1");
        if (noBypass)
            w.parameter("NoPNFByPass", "1");
        if (cf4)
            server::insertRow(w.conn(), "PATIENT_DATA.tbMaster2", {{"HospNum", "H1"}, {"Philhealth", "01-2345"}});
        w.conn().Execute(QStringLiteral("UPDATE INVENTORY.tbInvLocation SET InventoryType = ? WHERE LocationID = 'PH01'"), {inventoryType});
        frmCharge &f = w.open();
        billingtest::setCellOf(f, 1, "Dept", QStringLiteral("PH"));
        MessageScript ms;
        billingtest::expectBoxes(ms, boxes);
        enter(f, 1, 2, QStringLiteral("123"));
        ms.verifyDone();
        // A refused item leaves the item cell empty with the typed 123 still in the editor; an
        // accepted one leaves "1" there.
        QCOMPARE(cellOf(f, 1, "Item"), accepted ? QStringLiteral("123") : QString());
        QCOMPARE(f.txtEntry->text(), accepted ? QStringLiteral("1") : QStringLiteral("123"));
    }

    // With the dosage column on, a medicine takes its dosage's frequency as quantity and the
    // amount of that quantity; the stock rule and a missing dosage refuse it.
    void dosage_data()
    {
        QTest::addColumn<bool>("withDosage");
        // A DosageID already on the row before the item is typed.
        QTest::addColumn<QString>("earlier");
        // On-hand quantity of item 123.
        QTest::addColumn<double>("stock");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<QString>("dosage");
        // TID's three doses a day become quantity 3, so the amount is 3 × 60 = 180.
        QTest::newRow("frequency 3") << true << "" << 3.0 << QStringList{} << QStringList{"123", "PARACETAMOL DROPS", "3", "60", "180"}
                                     << "TID";
        // Three doses wanted against 2 on hand: refused under the stock rule and the row left
        // empty.
        QTest::newRow("stock 2") << true << "" << 2.0 << QStringList{"There is no stock left for PARACETAMOL DROPS."}
                                 << QStringList{"", "", "", "", ""} << "";
        // With no dosage to take, the item still goes in at quantity 1, but a box names the empty
        // DOSAGE ID and the editor stays on the item.
        QTest::newRow("none picked") << false << "" << 3.0 << QStringList{"DOSAGE ID for PARACETAMOL DROPS is empty."}
                                     << QStringList{"123", "PARACETAMOL DROPS", "1", "60", "60"} << "";
        // A dosage already on the row is kept and nothing is asked; the quantity stays 1.
        QTest::newRow("earlier dosage kept") << false << "BID" << 3.0 << QStringList{}
                                             << QStringList{"123", "PARACETAMOL DROPS", "1", "60", "60"} << "BID";
    }
    void dosage()
    {
        QFETCH(bool, withDosage);
        QFETCH(QString, earlier);
        QFETCH(double, stock);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, row);
        QFETCH(QString, dosage);
        EditorWard w;
        // Dosage column on and stock rule on; PH keeps its stock card under itself, and item 123's
        // on-hand is set to the row's stock.
        w.parameter("NICUShowDosagePostMedicines", "1");
        w.setting("AllowZeroOnHand", 1);
        w.conn().Execute(QStringLiteral("UPDATE BUILD_FILE.tbCoRevenueCode SET StockCardRevenueID = 'PH' WHERE RevenueID = 'PH'"));
        w.conn().Execute(QStringLiteral("UPDATE INVENTORY.tbInvOnHand SET OnHand = ? WHERE ItemID = '123'"), {stock});
        if (withDosage)
            server::insertRow(w.conn(), "BUILD_FILE.tbCoDosage", {{"DosageID", "TID"}, {"Dosage", "THREE TIMES A DAY"}, {"DosesPerDay", 3}});
        frmCharge &f = w.open();
        billingtest::setCellOf(f, 1, "Dept", QStringLiteral("PH"));
        billingtest::setCellOf(f, 1, "DosageID", earlier);
        MessageScript ms;
        billingtest::expectBoxes(ms, boxes);
        enter(f, 1, 2, QStringLiteral("123"));
        ms.verifyDone();
        QCOMPARE(line(f), row);
        QCOMPARE(cellOf(f, 1, "DosageID"), dosage);
        // The editor moves on to column 4 only when the item was taken without any box.
        QCOMPARE(f.mshflexEntry->Col(), row[0].isEmpty() || !boxes.isEmpty() ? 2 : 4);
    }

    // Doctors: a fee picked from the picker, the rate of the patient's class when the doctor
    // has no fees and amounts are shown, R10 when they are hidden; a closed picker prices
    // nothing and keeps the editor on the item.
    void doctor_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("showAmount");
        QTest::addColumn<int>("pickRow"); // 0: the picker is closed with Esc; -1: not shown
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<int>("col");
        // Picker row 2 is CONSULTATION 400.00, so Enter there prices the line at 400.
        QTest::newRow("fee picked by Enter") << "D001" << true << 2 << QStringList{}
                                             << QStringList{"D001", "SANTOS, JOSE", "1", "400", "400"} << 4;
        // Esc keeps the doctor on the line, leaves it unpriced and keeps the editor on the item.
        QTest::newRow("picker cancelled") << "D001" << true << 0 << QStringList{} << QStringList{"D001", "SANTOS, JOSE", "1", "", ""} << 2;
        // D002 has no fees, so no picker opens, and class A's rate of 700 is used.
        QTest::newRow("no fees, rate of class A") << "D002" << true << -1 << QStringList{}
                                                  << QStringList{"D002", "REYES, ANA", "1", "700", "700"} << 4;
        // With amounts hidden, the missing fees are refused, the row is emptied and the editor
        // goes back to column 1.
        QTest::newRow("no fees, amounts hidden") << "D002" << false << -1 << QStringList{"No Record(s) found in the Doctor's Fee table!"}
                                                 << QStringList{"", "", "", "", ""} << 1;
    }
    void doctor()
    {
        QFETCH(QString, typed);
        QFETCH(bool, showAmount);
        QFETCH(int, pickRow);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, row);
        QFETCH(int, col);
        EditorWard w;
        w.hospital("IsShowAmount", showAmount ? 1 : 0);
        frmCharge &f = w.open();
        billingtest::setCellOf(f, 1, "Dept", QStringLiteral("DR"));
        QStringList shown;
        if (pickRow >= 0) {
            frmDoctorsFee &picker = frmDoctorsFee::instance();
            // Registered before typing because the picker is modal; it records each fee as
            // description and amount, then the label, and only then answers.
            testsupport::whenShown(picker, [&picker, &shown, pickRow] {
                for (int r = 1; r < picker.mshFlexDoctorsFee->Rows(); ++r)
                    shown << picker.mshFlexDoctorsFee->TextMatrix(r, 1) + u' ' + picker.mshFlexDoctorsFee->TextMatrix(r, 2);
                shown << picker.lblDoctor->text();
                if (pickRow == 0) {
                    QTest::keyClick(picker.mshFlexDoctorsFee, Qt::Key_Escape);
                    return;
                }
                // setRow chooses the fee line that the Return key accepts.
                picker.mshFlexDoctorsFee->setRow(pickRow);
                QTest::keyClick(picker.mshFlexDoctorsFee, Qt::Key_Return);
            });
        }
        MessageScript ms;
        billingtest::expectBoxes(ms, boxes);
        enter(f, 1, 2, typed);
        ms.verifyDone();
        // The picker lists all three fees of D001 and names the doctor in its label.
        if (pickRow >= 0)
            QCOMPARE(shown, (QStringList{"ADMISSION 500.00", "CONSULTATION 400.00", "FOLLOW-UP VISIT 300.00",
                                         "List of Professional Fees of SANTOS, JOSE"}));
        QCOMPARE(line(f), row);
        QCOMPARE(cellOf(f, 1, "LookUpPrice"), row[3]);
        QCOMPARE(at(f), std::pair(1, col));
    }

    // Services: the rate of the patient's class, HMO patients at rate H or the HMO table,
    // a class without a rate leaves the price; an open tank refuses a tank line.
    void service_data()
    {
        QTest::addColumn<Arrange>("arrange");
        // Room typed into the window after it opens; its class decides which rate applies.
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<int>("col");
        const Arrange none = [](EditorWard &) {};
        // Makes the patient an HMO1 account and puts a rate of 999 for NU01 at room class A into
        // the HMO rate table; enabled and byRoom switch the two parameters.
        auto hmo = [](bool enabled, bool byRoom) {
            return Arrange([enabled, byRoom](EditorWard &w) {
                fixtures::addCompany(w.conn(), QStringLiteral("HMO1"), QStringLiteral("MAXICARE"), QStringLiteral("P"));
                w.conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET AccountNum = 'HMO1' WHERE IDNum = '126001'"));
                server::insertRow(w.conn(), "BUILD_FILE.tbCoHMORate", {{"RevenueID", "NU"}, {"ItemID", "NU01"}, {"RoomClassID", "A"}, {"HMORate", 999.0}});
                if (enabled)
                    w.parameter("EnableNICUHMORate", "1");
                if (byRoom)
                    w.parameter("NICUHMORateByRoomClass", "1");
            });
        };
        // Records an open tank of OX002 for this admission; allowed sets isallowopenclosetank.
        auto openTank = [](bool allowed) {
            return Arrange([allowed](EditorWard &w) {
                w.hospital("isallowopenclosetank", allowed ? 1 : 0);
                server::insertRow(w.conn(), "STATION.tbOpenClosetank",
                                  {{"StationID", "NIC"}, {"HospNum", "H1"}, {"IDNum", "126001"}, {"ItemID", "OX002"}, {"Refnum", "0993"},
                                   {"Status", 1}, {"Quantity", 1}, {"Amount", 100.0}, {"OpenBy", "N001"}});
            });
        };
        // NURSING CARE at the class A rate of 350, the room NICU-01.
        const QStringList care{"NU01", "NURSING CARE", "1", "350", "350"};
        QTest::newRow("class A") << none << "NICU-01" << "NU" << "NU01" << QStringList{} << care << 4;
        // NICU-03 is class C, whose rate is 370.
        QTest::newRow("class C") << none << "NICU-03" << "NU" << "NU01" << QStringList{} << QStringList{"NU01", "NURSING CARE", "1", "370", "370"} << 4;
        // HMO rates on, not by room class: rate H, 420.
        QTest::newRow("HMO, rate H") << hmo(true, false) << "NICU-01" << "NU" << "NU01" << QStringList{}
                                     << QStringList{"NU01", "NURSING CARE", "1", "420", "420"} << 4;
        // By room class, the HMO table's 999 for class A is used.
        QTest::newRow("HMO, by the rate table") << hmo(true, true) << "NICU-01" << "NU" << "NU01" << QStringList{}
                                                << QStringList{"NU01", "NURSING CARE", "1", "999", "999"} << 4;
        // With the HMO rates off, the table is ignored and class A's 350 applies.
        QTest::newRow("HMO rates off") << hmo(false, true) << "NICU-01" << "NU" << "NU01" << QStringList{} << care << 4;
        // shown but fixed, the price could never be typed: refused as where amounts are hidden
        QTest::newRow("class without a rate, amounts shown") << none << "ISO-1" << "NU" << "NU01" << QStringList{"amount of the item is zero(0)!"}
                                                             << QStringList{"", "", "", "", ""} << 1;
        // With the amount editable, the line is taken with an empty price and an amount of 0, and
        // the nurse can type the price.
        QTest::newRow("class without a rate, price typable") << Arrange([](EditorWard &w) { w.hospital("isAllowEditAmount", 1); })
                                                             << "ISO-1" << "NU" << "NU01" << QStringList{}
                                                             << QStringList{"NU01", "NURSING CARE", "1", "", "0"} << 4;
        QTest::newRow("class without a rate, amounts hidden") << Arrange([](EditorWard &w) { w.hospital("IsShowAmount", 0); }) << "ISO-1"
                                                              << "NU" << "NU01" << QStringList{"amount of the item is zero(0)!"}
                                                              << QStringList{"", "", "", "", ""} << 1;
        // The item and description stay but there is no quantity or price, and the editor stays on
        // the item.
        QTest::newRow("tank while a tank is open") << openTank(true) << "NICU-01" << "OX" << "OX002"
                                                   << QStringList{"Sorry, patient still has an open oxygen tank."}
                                                   << QStringList{"OX002", "OXYGEN TANK", "", "", ""} << 2;
        // When tanks are not kept, the open record does not stop the line, and OX002 is priced at
        // 100.
        QTest::newRow("tank, tanks not kept") << openTank(false) << "NICU-01" << "OX" << "OX002" << QStringList{}
                                              << QStringList{"OX002", "OXYGEN TANK", "1", "100", "100"} << 4;
    }
    void service()
    {
        QFETCH(Arrange, arrange);
        QFETCH(QString, room);
        QFETCH(QString, dept);
        QFETCH(QString, typed);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, row);
        QFETCH(int, col);
        EditorWard w;
        // NICU-03 is of class C and ISO-1 of class X, a class with no rate.
        fixtures::addRoom(w.conn(), QStringLiteral("NICU-03"), QStringLiteral("C"));
        fixtures::addRoom(w.conn(), QStringLiteral("ISO-1"), QStringLiteral("X"));
        arrange(w);
        frmCharge &f = w.open();
        f.txtRoom->setText(room);
        // Cleared so that the last check can show that the item lookup leaves it untouched.
        gPatientType.clear();
        billingtest::setCellOf(f, 1, "Dept", dept);
        MessageScript ms;
        billingtest::expectBoxes(ms, boxes);
        enter(f, 1, 2, typed);
        ms.verifyDone();
        QCOMPARE(line(f), row);
        QCOMPARE(at(f), std::pair(1, col));
        QVERIFY(gPatientType.isEmpty()); // the ward list's, which the charge window leaves alone
    }
};

NURSERY_TEST(ChargeItemTest)
#include "ChargeItemTest.moc"
