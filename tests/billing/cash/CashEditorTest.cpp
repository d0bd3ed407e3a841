#include "billing/EditorFixture.h"
#include "billing/cash/frmCashAssessment.h"
#include "billing/dialogs/frmDoctorsFee.h"
#include "foundation/Globals.h"
#include "foundation/checks/Lookups.h"
#include "foundation/state/CurrentPatient.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QLineEdit>

using billingtest::EditorWard;
using billingtest::readPSI;
using testsupport::MessageScript;

namespace {

// The editor ward seen from the cash window: 126001 (in-patient, room NICU-01 of class A) or
// the out-patient visit 126201B; a second stock department CS stocking PARACETAMOL DROPS too,
// and package 777P priced for classes A to E only.
class CashEditorWard : public EditorWard {
public:
    CashEditorWard()
    {
        using server::insertRow;
        db::Connection &c = conn();
        fixtures::addOutPatientVisit(c);
        c.Execute(QStringLiteral("UPDATE INVENTORY.tbInvMaster SET SellingPriceOut = 75 WHERE ItemID = '123'"));
        insertRow(c, "BUILD_FILE.tbCoRevenueCode",
                  {{"RevenueID", "CS"}, {"ItemName", "CENTRAL SUPPLY"}, {"DRCR", "D"}, {"RecordStatus", "A"}, {"LocationID", "CS01"}});
        insertRow(c, "INVENTORY.tbInvLocation", {{"LocationID", "CS01"}, {"Location", "CENTRAL SUPPLY"}});
        insertRow(c, "INVENTORY.tbInvOnHand", {{"LocationID", "CS01"}, {"ItemID", "123"}, {"OnHand", 40.0}});
        insertRow(c, "INVENTORY.tbInvMaster",
                  {{"ItemID", "777P"}, {"ItemName", "NEWBORN PACKAGE"}, {"ItemClass", "20"}, {"Inactive", 0}, {"ListPrice", 900.0},
                   {"Unrestricted", 1}, {"Description", "SET"}});
        insertRow(c, "INVENTORY.tbInvOnHand", {{"LocationID", "PH01"}, {"ItemID", "777P"}, {"OnHand", 5.0}});
        insertRow(c, "INVENTORY.tbInvPackage",
                  {{"PackageID", "777P"}, {"RateA", 500.0}, {"RateB", 510.0}, {"RateC", 520.0}, {"RateD", 530.0}, {"RateE", 540.0}});
        fixtures::addRoom(c, QStringLiteral("NICU-F"), QStringLiteral("F"));
        fixtures::addRoom(c, QStringLiteral("NICU-Z"), QStringLiteral("Z"));
    }
    ~CashEditorWard() { frmCashAssessment::unload(); }

    frmCashAssessment &open(const QString &idNum = QStringLiteral("126001"), const QString &room = QStringLiteral("NICU-01"))
    {
        ChargeWindowSetup s;
        s.idNum = idNum;
        s.hospNum = QStringLiteral("H1");
        s.caption = QStringLiteral("Cash Assessment Entry");
        s.deptCode = QStringLiteral("NIC");
        s.departments = {{"CS", "CENTRAL SUPPLY"}, {"DR", "DOCTORS FEES"}, {"NU", "NURSING SERVICES"}, {"OX", "OXYGEN"},
                         {"PH", "MAIN PHARMACY"}};
        s.header = {.patient = "DELA CRUZ, BABY BOY", .idNum = idNum, .hospNum = "H1", .room = room};
        if (!ShowCashAssessment(s))
            throw std::runtime_error("the cash assessment window did not open");
        return frmCashAssessment::instance();
    }
    void servicePrice(const char *id, double rateA)
    {
        conn().Execute(QStringLiteral("UPDATE BUILD_FILE.tbCoOtherRevenue SET RateA = ? WHERE OtherRevenueID = ?"), {rateA, QLatin1String(id)});
    }
};

QString cellOf(frmCashAssessment &f, int row, const char *key)
{
    return frmCashAssessment::columns().text(*f.mshflexEntry, row, key);
}

void setCellOf(frmCashAssessment &f, int row, const char *key, const QString &text)
{
    frmCashAssessment::columns().setText(*f.mshflexEntry, row, key, text);
}

// The nurse types `text` into the cell and presses Enter.
void enter(frmCashAssessment &f, int row, int col, const QString &text)
{
    billingtest::typeInCell(f, row, col, text);
}

void lookUp(frmCashAssessment &f, int row, const QString &dept, const QString &item)
{
    enter(f, row, 1, dept);
    enter(f, row, 2, item);
}

std::pair<int, int> at(const frmCashAssessment &f)
{
    return {f.mshflexEntry->Row(), f.mshflexEntry->Col()};
}

QStringList line(frmCashAssessment &f, int row)
{
    QStringList cells;
    for (const char *key : {"Number", "Dept", "Item", "Description", "Quantity", "UnitPrice", "Amount"})
        cells << cellOf(f, row, key);
    return cells;
}

// A filled row without a look-up: for the moves, which only read the cells.
void fillRow(frmCashAssessment &f, int row, const QString &dept, const QString &description)
{
    if (f.mshflexEntry->Rows() <= row)
        f.mshflexEntry->setRows(row + 1);
    setCellOf(f, row, "Dept", dept);
    setCellOf(f, row, "Item", description.isEmpty() ? QString() : QStringLiteral("X1"));
    setCellOf(f, row, "Description", description);
    setCellOf(f, row, "Quantity", QStringLiteral("1"));
    setCellOf(f, row, "UnitPrice", QStringLiteral("5"));
    setCellOf(f, row, "Amount", QStringLiteral("5"));
}

} // namespace

class CashEditorTest : public QObject {
    Q_OBJECT
private slots:
    // The surcharge goes on once per line and the line is rounded once, half to even; no
    // question without IsStat.
    void statOrHoliday_data()
    {
        QTest::addColumn<int>("isStat");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("amount");
        QTest::newRow("not asked") << 0 << "" << 100.0 << 30.0 << "300";
        QTest::newRow("No") << 1 << "No" << 100.0 << 30.0 << "300";
        QTest::newRow("Yes: 330, not 390") << 1 << "Yes" << 100.0 << 30.0 << "330";
        QTest::newRow("Yes: 0.3125 to 0.31") << 1 << "Yes" << 0.10 << 12.5 << "0.31";
        QTest::newRow("Yes: 0.465 to 0.46") << 1 << "Yes" << 0.15 << 10.0 << "0.46";
    }
    void statOrHoliday()
    {
        QFETCH(int, isStat);
        QFETCH(QString, answer);
        QFETCH(double, price);
        QFETCH(double, rate);
        QFETCH(QString, amount);
        CashEditorWard w;
        w.hospital("isstat", isStat);
        w.conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET CashStatRate = ?"), {rate});
        w.servicePrice("NU01", price);
        frmCashAssessment &f = w.open();
        lookUp(f, 1, QStringLiteral("NU"), QStringLiteral("NU01"));
        MessageScript ms;
        if (answer == QLatin1String("Yes"))
            ms.yes(QStringLiteral("Is it Stat/Holiday?"));
        else if (answer == QLatin1String("No"))
            ms.no(QStringLiteral("Is it Stat/Holiday?"));
        enter(f, 1, 4, QStringLiteral("3"));
        ms.verifyDone();
        QCOMPARE(cellOf(f, 1, "Amount"), amount);
        QCOMPARE(at(f), std::pair(2, 1));
    }

    // A PSI line is priced per 100 PSI with one unit at least, or by the reading with
    // computation type 1; the reading is written with one blank before it.
    void psiOxygen_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<int>("reading");
        QTest::addColumn<int>("computation");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("flag");
        QTest::newRow("150") << 100.0 << 150 << 0 << " 150" << "150" << "1";
        QTest::newRow("150 on 0.15: 0.225 to 0.22") << 0.15 << 150 << 0 << " 150" << "0.22" << "1";
        QTest::newRow("40: one unit") << 100.0 << 40 << 0 << " 40" << "100" << "1";
        QTest::newRow("none") << 100.0 << 0 << 0 << "1" << "100" << "0";
        QTest::newRow("type 1, 50") << 100.0 << 50 << 1 << " 50" << "5000" << "1";
    }
    void psiOxygen()
    {
        QFETCH(double, price);
        QFETCH(int, reading);
        QFETCH(int, computation);
        QFETCH(QString, quantity);
        QFETCH(QString, amount);
        QFETCH(QString, flag);
        CashEditorWard w;
        w.setting("PSIOxygenComputationType", computation);
        w.servicePrice("OX001", price);
        frmCashAssessment &f = w.open();
        lookUp(f, 1, QStringLiteral("OX"), QStringLiteral("OX001"));
        MessageScript ms;
        ms.yes(QStringLiteral("Is this a PSI Oxygen?"));
        readPSI(reading);
        enter(f, 1, 4, QStringLiteral("7"));
        ms.verifyDone();
        QCOMPARE(cellOf(f, 1, "Quantity"), quantity);
        QCOMPARE(cellOf(f, 1, "Amount"), amount);
        QCOMPARE(cellOf(f, 1, "PSIFlag"), flag);
    }

    // Answered No, the quantity takes the ordinary checks and the line the fixed-rate flag of
    // its own service, not of the service the code search found last.
    void oxygenAnsweredNo()
    {
        CashEditorWard w;
        w.parameter("NICUseBFileFixRate", "1");
        w.conn().Execute(QStringLiteral("UPDATE BUILD_FILE.tbCoOtherRevenue SET FixRate = CASE WHEN OtherRevenueID = 'OX001' THEN 'N' ELSE 'Y' END"));
        frmCashAssessment &f = w.open();
        lookUp(f, 1, QStringLiteral("OX"), QStringLiteral("OX001"));
        lookUp(f, 2, QStringLiteral("NU"), QStringLiteral("NU01"));
        {
            MessageScript ms;
            ms.no(QStringLiteral("Is this a PSI Oxygen?"));
            ms.ok(QStringLiteral("Quantity should be greater than zero(0)."));
            enter(f, 1, 4, QStringLiteral("0"));
            ms.verifyDone();
        }
        QCOMPARE(cellOf(f, 1, "Amount"), QStringLiteral("100"));
        QCOMPARE(at(f), std::pair(1, 4));
        MessageScript ms;
        ms.no(QStringLiteral("Is this a PSI Oxygen?"));
        enter(f, 1, 4, QStringLiteral("2"));
        ms.verifyDone();
        QCOMPARE(cellOf(f, 1, "Amount"), QStringLiteral("200"));
        QCOMPARE(cellOf(f, 1, "PSIFlag"), QStringLiteral("0"));
        QCOMPARE(cellOf(f, 1, "FixedRate"), QStringLiteral("N"));
        QCOMPARE(at(f), std::pair(1, 5)); // "N" opens the unit price
    }

    // After a PSI line the price of a doctor's row is still stored: the oxygen test is the
    // row's own.
    void doctorsPriceAfterAnOxygenLine()
    {
        CashEditorWard w;
        frmCashAssessment &f = w.open();
        lookUp(f, 1, QStringLiteral("OX"), QStringLiteral("OX001"));
        MessageScript ms;
        ms.yes(QStringLiteral("Is this a PSI Oxygen?"));
        readPSI(150);
        enter(f, 1, 4, QStringLiteral("1"));
        lookUp(f, 2, QStringLiteral("DR"), QStringLiteral("D002"));
        enter(f, 2, 4, QStringLiteral("2"));
        QCOMPARE(at(f), std::pair(2, 5));
        enter(f, 2, 5, QStringLiteral("800"));
        ms.verifyDone();
        QCOMPARE(line(f, 2), (QStringList{" 2", "DR", "D002", "REYES, ANA", "2", "800", "1600"}));
        QCOMPARE(at(f), std::pair(3, 1));
    }

    // A refused quantity empties the editor and keeps it on the quantity; the stock is that of
    // the row's own item (3 on hand), not of the item looked up last (9 on hand).
    void quantityRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("kept");
        QTest::newRow("0") << "0" << "Quantity should be greater than zero(0)." << "1";
        QTest::newRow("1.5") << "1.5" << "You are only allowed to enter whole number for quantity." << "1";
        QTest::newRow("3/4") << "3/4" << "You are only allowed to enter whole number for quantity." << "1";
        QTest::newRow("above the row's stock") << "4" << "Stock is not enough for the quantity entered. Remaining stock is: 3" << "";
    }
    void quantityRefused()
    {
        QFETCH(QString, typed);
        QFETCH(QString, box);
        QFETCH(QString, kept);
        CashEditorWard w;
        w.setting("AllowZeroOnHand", 1);
        frmCashAssessment &f = w.open();
        lookUp(f, 1, QStringLiteral("PH"), QStringLiteral("123"));
        {
            MessageScript ms;
            ms.ok(QStringLiteral("Record is inactive."));
            lookUp(f, 2, QStringLiteral("PH"), QStringLiteral("124"));
            ms.verifyDone();
        }
        MessageScript ms;
        ms.ok(box);
        enter(f, 1, 4, typed);
        ms.verifyDone();
        QCOMPARE(cellOf(f, 1, "Quantity"), kept);
        QCOMPARE(cellOf(f, 1, "Amount"), QStringLiteral("60"));
        QCOMPARE(at(f), std::pair(1, 4));
        QCOMPARE(f.txtEntry->text(), kept); // emptied, then the cell's text loaded again
    }

    // Where Enter on the quantity goes: the unit price when it is the row's last column, else
    // the next row's department.
    void lastColumn_data()
    {
        QTest::addColumn<int>("show");
        QTest::addColumn<QString>("fixedRate");
        QTest::addColumn<int>("allowEdit");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::newRow("amounts hidden, doctor") << 0 << "" << 0 << "DR" << 2 << 1;
        QTest::newRow("amounts hidden, not fixed") << 0 << "N" << 1 << "NU" << 2 << 1;
        QTest::newRow("shown, not fixed") << 1 << "N" << 0 << "NU" << 1 << 5;
        QTest::newRow("shown, editable") << 1 << "Y" << 1 << "NU" << 1 << 5;
        QTest::newRow("shown, doctor") << 1 << "" << 0 << "DR" << 1 << 5;
        QTest::newRow("shown, service") << 1 << "Y" << 0 << "NU" << 2 << 1;
    }
    void lastColumn()
    {
        QFETCH(int, show);
        QFETCH(QString, fixedRate);
        QFETCH(int, allowEdit);
        QFETCH(QString, dept);
        QFETCH(int, row);
        QFETCH(int, col);
        CashEditorWard w;
        w.hospital("IsShowAmount", show);
        w.hospital("isAllowEditAmount", allowEdit);
        frmCashAssessment &f = w.open();
        fillRow(f, 1, dept, QStringLiteral("CARE"));
        setCellOf(f, 1, "FixedRate", fixedRate);
        enter(f, 1, 4, QStringLiteral("2"));
        QCOMPARE(cellOf(f, 1, "Amount"), QStringLiteral("10"));
        QCOMPARE(at(f), std::pair(row, col));
    }

    // Up into a unit price only where it is open (a doctor's, a fixed-rate "N"); Down never into a row without a
    // description past its item; nothing above row 1 or below the last row.
    void upAndDown_data()
    {
        QTest::addColumn<int>("fromRow");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("toRow");
        QTest::newRow("up into a doctor's price") << 2 << 5 << int(Qt::Key_Up) << 1;
        QTest::newRow("up into a service's open price") << 3 << 5 << int(Qt::Key_Up) << 2;
        QTest::newRow("down from the quantity to no description") << 3 << 4 << int(Qt::Key_Down) << 3;
        QTest::newRow("down from the price to no description") << 3 << 5 << int(Qt::Key_Down) << 3;
        QTest::newRow("down from the department") << 3 << 1 << int(Qt::Key_Down) << 4;
        QTest::newRow("up from row 1") << 1 << 1 << int(Qt::Key_Up) << 1;
        QTest::newRow("down from the last row") << 4 << 1 << int(Qt::Key_Down) << 4;
    }
    void upAndDown()
    {
        QFETCH(int, fromRow);
        QFETCH(int, col);
        QFETCH(int, key);
        QFETCH(int, toRow);
        CashEditorWard w;
        frmCashAssessment &f = w.open();
        fillRow(f, 1, QStringLiteral("DR"), QStringLiteral("SANTOS, JOSE"));
        fillRow(f, 2, QStringLiteral("NU"), QStringLiteral("CARE"));
        setCellOf(f, 2, "FixedRate", QStringLiteral("N")); // its own price open, from another row too
        fillRow(f, 3, QStringLiteral("DR"), QStringLiteral("REYES, ANA"));
        fillRow(f, 4, QStringLiteral("DR"), QString());
        f.entry().Go(fromRow, col);
        QCOMPARE(at(f), std::pair(fromRow, col));
        QTest::keyClick(f.txtEntry, Qt::Key(key));
        QCOMPARE(at(f), std::pair(toRow, col));
    }

    // A typed price: above 0, a plain number the database holds, after a quantity; a refused
    // one keeps the cells and the editor's text.
    void typedPrice_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("amount");
        QTest::newRow("stored") << "650.5" << "2" << "" << "650.5" << "1301";
        QTest::newRow("0") << "0" << "2" << "Quantity should be greater than zero(0)." << "700" << "1400";
        QTest::newRow("two points") << "1.2.3" << "2" << "1.2.3 is not a price." << "700" << "1400";
        QTest::newRow("too large") << "10000000000" << "2" << "The amount is too large." << "700" << "1400";
        QTest::newRow("before a quantity") << "650" << "" << "Please enter quantity first." << "700" << "1400";
    }
    void typedPrice()
    {
        QFETCH(QString, typed);
        QFETCH(QString, quantity);
        QFETCH(QString, box);
        QFETCH(QString, price);
        QFETCH(QString, amount);
        CashEditorWard w;
        frmCashAssessment &f = w.open();
        lookUp(f, 1, QStringLiteral("DR"), QStringLiteral("D002"));
        enter(f, 1, 4, QStringLiteral("2"));
        setCellOf(f, 1, "Quantity", quantity);
        MessageScript ms;
        if (!box.isEmpty())
            ms.ok(box);
        enter(f, 1, 5, typed);
        ms.verifyDone();
        QCOMPARE(cellOf(f, 1, "UnitPrice"), price);
        QCOMPARE(cellOf(f, 1, "Amount"), amount);
        if (!box.isEmpty()) {
            QCOMPARE(at(f), std::pair(1, 5));
            QCOMPARE(f.txtEntry->text(), typed);
        }
    }

    // A code above 0 is searched at once, anything else through the supply list; the line
    // takes the stock department's location, AR code of "ERM" and "1", and the flag "Y".
    void itemCodeOrPickList_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("listShown");
        QTest::addColumn<QString>("item");
        QTest::newRow("00123") << "00123" << 0 << "00123";
        QTest::newRow("0") << "0" << 1 << "123";
        QTest::newRow("letters") << "PARA" << 1 << "123";
    }
    void itemCodeOrPickList()
    {
        QFETCH(QString, typed);
        QFETCH(int, listShown);
        QFETCH(QString, item);
        CashEditorWard w;
        w.parameter("NICUseBFileFixRate", "1");
        server::insertRow(w.conn(), "INVENTORY.tbInvMaster",
                          {{"ItemID", "00123"}, {"ItemName", "ZINC DROPS"}, {"ItemClass", "20"}, {"Inactive", 0}, {"ListPrice", 60.0},
                           {"Unrestricted", 1}, {"Description", "BOTTLE"}});
        server::insertRow(w.conn(), "INVENTORY.tbInvOnHand", {{"LocationID", "PH01"}, {"ItemID", "00123"}, {"OnHand", 4.0}});
        w.supplies().pick = QStringLiteral("123");
        frmCashAssessment &f = w.open();
        lookUp(f, 1, QStringLiteral("PH"), typed);
        QCOMPARE(w.supplies().shown, listShown);
        QCOMPARE(cellOf(f, 1, "Item"), item);
        QCOMPARE(cellOf(f, 1, "UnitPrice"), QStringLiteral("60"));
        QCOMPARE(cellOf(f, 1, "Location"), QStringLiteral("PH01"));
        QCOMPARE(cellOf(f, 1, "ARCode"), GetARCode(QStringLiteral("PH"), QStringLiteral("ERM"), QStringLiteral("1")));
        QCOMPARE(cellOf(f, 1, "FixedRate"), QStringLiteral("Y"));
        QCOMPARE(at(f), std::pair(1, 4));
    }

    // Items refused by the look-up: the row keeps what it held and the editor its cell.
    void refusedItems_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("box");
        QTest::newRow("unknown") << "999" << "Code does not exist.";
        QTest::newRow("inactive") << "124" << "Record is inactive. Please check build file of items.";
        QTest::newRow("no stock") << "125" << "EMPTY SHELF has no stocks left. The system can't process the specified item.";
    }
    void refusedItems()
    {
        QFETCH(QString, typed);
        QFETCH(QString, box);
        CashEditorWard w;
        w.setting("AllowZeroOnHand", 1);
        frmCashAssessment &f = w.open();
        MessageScript ms;
        ms.ok(box);
        lookUp(f, 1, QStringLiteral("PH"), typed);
        ms.verifyDone();
        QCOMPARE(line(f, 1), (QStringList{" 1", "PH", "", "", "", "", ""}));
        QCOMPARE(at(f), std::pair(1, 2));
    }

    // The same item under the same department is refused (its description emptied), under
    // another stock department taken; the same service twice is refused with the row kept.
    void duplicates()
    {
        CashEditorWard w;
        frmCashAssessment &f = w.open();
        lookUp(f, 1, QStringLiteral("PH"), QStringLiteral("123"));
        enter(f, 1, 4, QStringLiteral("1"));
        lookUp(f, 2, QStringLiteral("NU"), QStringLiteral("NU01"));
        enter(f, 2, 4, QStringLiteral("1"));
        {
            MessageScript ms;
            ms.ok(QStringLiteral("Can't charge the same Medicine/Supply."));
            ms.ok(QStringLiteral("Can't charge the same Service."));
            lookUp(f, 3, QStringLiteral("PH"), QStringLiteral("123"));
            QCOMPARE(cellOf(f, 3, "Item"), QString());
            lookUp(f, 3, QStringLiteral("NU"), QStringLiteral("NU01"));
            ms.verifyDone();
        }
        QCOMPARE(line(f, 3), (QStringList{" 3", "NU", "", "", "", "", ""}));
        lookUp(f, 3, QStringLiteral("CS"), QStringLiteral("123"));
        QCOMPARE(cellOf(f, 3, "Item"), QStringLiteral("123"));
        QCOMPARE(cellOf(f, 3, "Location"), QStringLiteral("CS01"));
    }

    // Items priced for the window's own patient whatever the ward list last set: type "O"
    // for a "B" visit, the package of its room's class, "PH" of client VOLTA out-patient.
    void inventoryPrices_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("price");
        QTest::newRow("in-patient") << "126001" << "NICU-01" << "DEMO" << "PH" << "123" << "60";
        QTest::newRow("out-patient visit") << "126201B" << "NICU-01" << "DEMO" << "PH" << "123" << "75";
        QTest::newRow("PH of VOLTA, in-patient") << "126001" << "NICU-01" << "VOLTA" << "PH" << "123" << "75";
        QTest::newRow("CS of VOLTA, in-patient") << "126001" << "NICU-01" << "VOLTA" << "CS" << "123" << "60";
        QTest::newRow("package, class A") << "126001" << "NICU-01" << "DEMO" << "PH" << "777P" << "500";
        QTest::newRow("package, class F") << "126001" << "NICU-F" << "DEMO" << "PH" << "777P" << "0";
    }
    void inventoryPrices()
    {
        QFETCH(QString, idNum);
        QFETCH(QString, room);
        QFETCH(QString, client);
        QFETCH(QString, dept);
        QFETCH(QString, item);
        QFETCH(QString, price);
        CashEditorWard w;
        w.hospital("isAllowEditAmount", 1); // a price the nurse can type: a 0 is taken, and seen
        w.conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET ClientName = ?"), {client});
        frmCashAssessment &f = w.open(idNum, room);
        // the ward list points at another baby
        gPatientType = idNum.endsWith(u'B') ? QStringLiteral("I") : QStringLiteral("O");
        gRoomClass = room == QLatin1String("NICU-F") ? QStringLiteral("A") : QStringLiteral("F");
        lookUp(f, 1, dept, item);
        QCOMPARE(cellOf(f, 1, "UnitPrice"), price);
        QCOMPARE(cellOf(f, 1, "Amount"), price);
    }

    // With amounts hidden a line without a price is not kept: the message, the whole row
    // emptied (its number too), the editor on its department.
    void zeroPriceWhileAmountsHidden()
    {
        CashEditorWard w;
        w.hospital("IsShowAmount", 0);
        frmCashAssessment &f = w.open(QStringLiteral("126001"), QStringLiteral("NICU-F"));
        MessageScript ms;
        ms.ok(QStringLiteral("Record(s) indicate that the amount of the item is zero! "));
        lookUp(f, 1, QStringLiteral("PH"), QStringLiteral("777P"));
        ms.verifyDone();
        QCOMPARE(line(f, 1), QStringList(7, QString()));
        QCOMPARE(at(f), std::pair(1, 1));
    }

    // A doctor with fee rows always goes through the picker; one without, while amounts are
    // hidden, is refused and the row emptied.
    void doctors_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("show");
        QTest::addColumn<int>("pickRow");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("row");
        QTest::newRow("fee picked, amounts shown") << "D001" << 1 << 2 << "" << QStringList{" 1", "DR", "D001", "SANTOS, JOSE", "1", "400", "400"};
        QTest::newRow("picker closed") << "D001" << 1 << 0 << "" << QStringList{" 1", "DR", "D001", "SANTOS, JOSE", "1", "", ""};
        QTest::newRow("no fee rows, amounts hidden") << "D002" << 0 << -1 << "No Record(s) found in the Doctor's Fee table! "
                                                     << QStringList(7, QString());
    }
    void doctors()
    {
        QFETCH(QString, typed);
        QFETCH(int, show);
        QFETCH(int, pickRow);
        QFETCH(QString, box);
        QFETCH(QStringList, row);
        CashEditorWard w;
        w.hospital("IsShowAmount", show);
        frmCashAssessment &f = w.open();
        if (pickRow >= 0) {
            frmDoctorsFee &picker = frmDoctorsFee::instance();
            testsupport::whenShown(picker, [&picker, pickRow] {
                if (pickRow == 0) {
                    QTest::keyClick(picker.mshFlexDoctorsFee, Qt::Key_Escape);
                    return;
                }
                picker.mshFlexDoctorsFee->setRow(pickRow);
                QTest::keyClick(picker.mshFlexDoctorsFee, Qt::Key_Return);
            });
        }
        MessageScript ms;
        if (!box.isEmpty())
            ms.ok(box);
        lookUp(f, 1, QStringLiteral("DR"), typed);
        ms.verifyDone();
        QCOMPARE(line(f, 1), row);
    }

    // Services at the rate of the window's room class: "A" in "ER/OPD", 0 outside "A" to "H"
    // (never the price the row held).
    void services_data()
    {
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("price");
        QTest::newRow("NICU-01, class A") << "NICU-01" << "350";
        QTest::newRow("ER/OPD") << "ER/OPD" << "350";
        QTest::newRow("class F") << "NICU-F" << "400";
        QTest::newRow("class Z") << "NICU-Z" << "0";
    }
    void services()
    {
        QFETCH(QString, room);
        QFETCH(QString, price);
        CashEditorWard w;
        w.hospital("isAllowEditAmount", 1); // a price the nurse can type: a 0 is taken, and seen
        frmCashAssessment &f = w.open(QStringLiteral("126001"), room);
        lookUp(f, 1, QStringLiteral("NU"), QStringLiteral("NU01"));
        setCellOf(f, 1, "UnitPrice", QStringLiteral("999"));
        enter(f, 1, 2, QStringLiteral("NU01"));
        QCOMPARE(cellOf(f, 1, "UnitPrice"), price);
        QCOMPARE(cellOf(f, 1, "ARCode"), GetARCode(QStringLiteral("NU"), QStringLiteral("ERM"), QStringLiteral("1")));
    }

    // An unlisted code is refused under "Notification." and the old code comes back; a
    // changed code under a description asks (Yes first): No keeps the row, Yes empties it.
    void department()
    {
        CashEditorWard w;
        frmCashAssessment &f = w.open();
        lookUp(f, 1, QStringLiteral("NU"), QStringLiteral("NU01"));
        MessageScript ms;
        ms.ok(QStringLiteral("Department code does not exist! Please refer to the list of department codes."));
        enter(f, 1, 1, QStringLiteral("ZZ"));
        QCOMPARE(ms.last().title, QStringLiteral("Notification."));
        QCOMPARE(cellOf(f, 1, "Dept"), QStringLiteral("NU"));
        ms.no(QStringLiteral("This will remove NURSING CARE.\n\nAre you sure you want to continue?"));
        enter(f, 1, 1, QStringLiteral("PH"));
        QCOMPARE(ms.last().defaultButton, 1);
        QCOMPARE(line(f, 1), (QStringList{" 1", "NU", "NU01", "NURSING CARE", "1", "350", "350"}));
        QVERIFY(f.txtEntry->isHidden());
        ms.yes(QStringLiteral("This will remove NURSING CARE."));
        enter(f, 1, 1, QStringLiteral("PH"));
        ms.verifyDone();
        QCOMPARE(line(f, 1), (QStringList{" 1", "PH", "", "", "", "", ""}));
        QCOMPARE(at(f), std::pair(1, 2));
    }

    // Enter on a complete row adds the next one only within AssessmentMaxItems (0: no limit);
    // at the limit the editor goes back to the row's department.
    void rowLimitOnEnter_data()
    {
        QTest::addColumn<int>("maxItems");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("row");
        QTest::newRow("no limit") << 0 << 3 << 2;
        QTest::newRow("one item") << 1 << 2 << 1;
    }
    void rowLimitOnEnter()
    {
        QFETCH(int, maxItems);
        QFETCH(int, rows);
        QFETCH(int, row);
        CashEditorWard w;
        w.conn().Execute(QStringLiteral("UPDATE STATION.tbNursing_Settings SET AssessmentMaxItems = ?"), {maxItems});
        frmCashAssessment &f = w.open();
        lookUp(f, 1, QStringLiteral("NU"), QStringLiteral("NU01"));
        enter(f, 1, 4, QStringLiteral("2"));
        QCOMPARE(f.mshflexEntry->Rows(), rows);
        QCOMPARE(at(f), std::pair(row, 1));
    }

    // A failing look-up shows the error notice and ends the key; the rows written stay and
    // the window goes on taking keys.
    void failureDuringAKey()
    {
        CashEditorWard w;
        frmCashAssessment &f = w.open();
        lookUp(f, 1, QStringLiteral("NU"), QStringLiteral("NU01"));
        enter(f, 1, 4, QStringLiteral("1"));
        testsupport::TestDatabase::executeAsOwner(w.conn(), QStringLiteral("DROP TABLE INVENTORY.tbInvOnHand"));
        enter(f, 2, 1, QStringLiteral("PH"));
        MessageScript ms;
        ms.ok(QStringLiteral("Please notify your IT department."));
        enter(f, 2, 2, QStringLiteral("123"));
        ms.verifyDone();
        QCOMPARE(cellOf(f, 1, "Amount"), QStringLiteral("350"));
        QCOMPARE(cellOf(f, 2, "Item"), QString());
        QCOMPARE(at(f), std::pair(2, 2));
        enter(f, 2, 1, QStringLiteral("DR"));
        enter(f, 2, 2, QStringLiteral("D002"));
        QCOMPARE(cellOf(f, 2, "UnitPrice"), QStringLiteral("700"));
    }
};

NURSERY_TEST(CashEditorTest)
#include "CashEditorTest.moc"
