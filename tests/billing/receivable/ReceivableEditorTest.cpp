#include "billing/EditorFixture.h"
#include "billing/receivable/frmRecievable.h"
#include "components/search/PatientSearch.h"
#include "foundation/Globals.h"
#include "platform/db/values/Numeric.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QLineEdit>

using billingtest::EditorWard;
using billingtest::readPSI;
using testsupport::MessageScript;

namespace {

// The editor ward's admission 126001 (class A) and out-patient visit 126201B picked in the
// receivable window.
class ReceivableEditorWard : public EditorWard {
public:
    ReceivableEditorWard()
    {
        fixtures::addOutPatientVisit(conn());
        conn().Execute(QStringLiteral("UPDATE INVENTORY.tbInvMaster SET SellingPriceOut = 75 WHERE ItemID = '123'"));
        m_patients.InitConnection(conn(), QStringLiteral("LOCAL"));
        gPatientSearch = &m_patients;
    }
    ~ReceivableEditorWard()
    {
        frmRecievable::unload();
        gPatientSearch = nullptr;
    }
    frmRecievable &open(const QString &idNum = QStringLiteral("126001"))
    {
        frmRecievable &f = frmRecievable::instance();
        if (!f.Form_Load())
            throw std::runtime_error("the receivable window did not load");
        gReceivableHospNum = QStringLiteral("H1");
        gReceivableIdNum = idNum;
        f.LoadReceivablePatient();
        f.show();
        return f;
    }

private:
    components::clsPatientSearch m_patients;
};

QString cellOf(frmRecievable &f, int row, const char *key)
{
    return frmRecievable::columns().text(*f.mshflexEntry, row, key);
}

// The nurse types `text` into the cell and presses Enter.
void enter(frmRecievable &f, int row, int col, const QString &text)
{
    f.entry().Go(row, col);
    f.txtEntry->clear();
    QTest::keyClicks(f.txtEntry, text);
    QTest::keyClick(f.txtEntry, Qt::Key_Return);
}

// Department and item typed into row 1.
void lookUp(frmRecievable &f, const QString &dept, const QString &item)
{
    enter(f, 1, 1, dept);
    enter(f, 1, 2, item);
}

std::pair<int, int> at(const frmRecievable &f)
{
    return {f.mshflexEntry->Row(), f.mshflexEntry->Col()};
}

} // namespace

class ReceivableEditorTest : public QObject {
    Q_OBJECT
private slots:
    // Where Enter on a quantity goes: the amount when amounts are shown and editable, else
    // the next row's department; the complete row gains the next one first.
    void movingOn_data()
    {
        QTest::addColumn<int>("show");
        QTest::addColumn<int>("edit");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::newRow("shown, editable") << 1 << 1 << 1 << 6;
        QTest::newRow("shown, not editable") << 1 << 0 << 2 << 1;
        QTest::newRow("hidden, editable") << 0 << 1 << 2 << 1;
    }
    void movingOn()
    {
        QFETCH(int, show);
        QFETCH(int, edit);
        QFETCH(int, row);
        QFETCH(int, col);
        ReceivableEditorWard w;
        w.hospital("IsShowAmount", show);
        w.hospital("isAllowEditAmount", edit);
        frmRecievable &f = w.open();
        lookUp(f, QStringLiteral("NU"), QStringLiteral("NU01"));
        QCOMPARE(at(f), std::pair(1, 4));
        enter(f, 1, 4, QStringLiteral("2"));
        QCOMPARE(cellOf(f, 1, "Amount"), QStringLiteral("700"));
        QCOMPARE(f.mshflexEntry->Rows(), 3);
        QCOMPARE(at(f), std::pair(row, col));
        // Up in row 1 and Down in the last row stay
        f.entry().Go(1, 1);
        QTest::keyClick(f.txtEntry, Qt::Key_Up);
        QCOMPARE(at(f), std::pair(1, 1));
        f.entry().Go(2, 1);
        QTest::keyClick(f.txtEntry, Qt::Key_Down);
        QCOMPARE(at(f), std::pair(2, 1));
    }

    // An unlisted code stays with its message; a changed code under a description asks:
    // No restores it, Yes empties the row; the skip list follows the department.
    void department()
    {
        ReceivableEditorWard w;
        frmRecievable &f = w.open();
        {
            MessageScript ms;
            ms.ok(QStringLiteral("Department code does not exist."));
            enter(f, 1, 1, QStringLiteral("ZZ"));
            ms.verifyDone();
        }
        QCOMPARE(cellOf(f, 1, "Dept"), QStringLiteral("ZZ"));
        QCOMPARE(at(f), std::pair(1, 1));
        lookUp(f, QStringLiteral("NU"), QStringLiteral("NU01"));
        QCOMPARE(f.LockedColumns.columns(), (std::array<int, 6>{0, 3, 6, 5, 0, 0}));
        {
            MessageScript ms;
            ms.no(QStringLiteral("This will remove NURSING CARE."));
            enter(f, 1, 1, QStringLiteral("DR"));
            ms.verifyDone();
        }
        QCOMPARE(cellOf(f, 1, "Dept"), QStringLiteral("NU"));
        QVERIFY(f.txtEntry->isHidden());
        {
            MessageScript ms;
            ms.yes(QStringLiteral("This will remove NURSING CARE."));
            enter(f, 1, 1, QStringLiteral("DR"));
            ms.verifyDone();
        }
        QCOMPARE(cellOf(f, 1, "Description"), QString());
        QCOMPARE(cellOf(f, 1, "UnitPrice"), QString());
        QCOMPARE(f.LockedColumns.columns(), (std::array<int, 6>{0, 3, 6, 0, 0, 0})); // a doctor's price can be typed
        QCOMPARE(at(f), std::pair(1, 2));
    }

    // The stock checked is that of the row's own item, not of the item looked up last.
    void stockOfTheRowsOwnItem()
    {
        ReceivableEditorWard w;
        w.setting("AllowZeroOnHand", 1);
        frmRecievable &f = w.open();
        lookUp(f, QStringLiteral("PH"), QStringLiteral("123"));
        QVERIFY(DrugComponent()->Drug().SearchDrug(QStringLiteral("124"), QStringLiteral("PH01"))); // 9 on hand
        {
            MessageScript ms;
            ms.ok(QStringLiteral("Stock is not enough for the quantity entered. Remaining stock is: 3"));
            enter(f, 1, 4, QStringLiteral("4"));
            ms.verifyDone();
        }
        QCOMPARE(cellOf(f, 1, "Quantity"), QString());
        enter(f, 1, 4, QStringLiteral("3"));
        QCOMPARE(cellOf(f, 1, "Amount"), QStringLiteral("180"));
    }

    // "OX": a PSI reading prices per 100 PSI with one unit at least, or by the reading with
    // computation type 1; answered No, the quantity takes the ordinary checks.
    void oxygen_data()
    {
        QTest::addColumn<int>("reading");
        QTest::addColumn<int>("computation");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("amount");
        QTest::newRow("150") << 150 << 0 << "150" << "150";
        QTest::newRow("100") << 100 << 0 << "100" << "100";
        QTest::newRow("50: one unit") << 50 << 0 << "50" << "100";
        QTest::newRow("none") << 0 << 0 << "1" << "100";
        QTest::newRow("type 1, 50") << 50 << 1 << "50" << "5000";
    }
    void oxygen()
    {
        QFETCH(int, reading);
        QFETCH(int, computation);
        QFETCH(QString, quantity);
        QFETCH(QString, amount);
        ReceivableEditorWard w;
        w.setting("PSIOxygenComputationType", computation);
        frmRecievable &f = w.open();
        lookUp(f, QStringLiteral("OX"), QStringLiteral("OX001"));
        MessageScript ms;
        ms.yes(QStringLiteral("Is this a PSI Oxygen?"));
        readPSI(reading);
        enter(f, 1, 4, QStringLiteral("7"));
        ms.verifyDone();
        QCOMPARE(cellOf(f, 1, "Quantity"), quantity);
        QCOMPARE(cellOf(f, 1, "Amount"), amount);
    }
    void oxygenAnsweredNo()
    {
        ReceivableEditorWard w;
        frmRecievable &f = w.open();
        lookUp(f, QStringLiteral("OX"), QStringLiteral("OX001"));
        MessageScript ms;
        ms.no(QStringLiteral("Is this a PSI Oxygen?"));
        ms.ok(QStringLiteral("Quantity should be greater than zero(0)."));
        enter(f, 1, 4, QStringLiteral("0"));
        ms.verifyDone();
        QCOMPARE(cellOf(f, 1, "Quantity"), QStringLiteral("1"));
        QCOMPARE(cellOf(f, 1, "Amount"), QStringLiteral("100"));
    }

    // Typed prices (a doctor's, amounts not editable) and amounts (editable): the floor, the
    // product, and the refusals that keep the cells as they were.
    void priceAndAmount_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("amount");
        QTest::newRow("price below the look-up") << 5 << "699" << "3" << "Unit Price should be greater >= 700" << "700" << "2100";
        QTest::newRow("price equal") << 5 << "700" << "3" << "" << "700" << "2100";
        QTest::newRow("price 0.10 up") << 5 << "700.10" << "3" << "" << "700.1" << "2100.3";
        QTest::newRow("price with two points") << 5 << "1.2.3" << "3" << "1.2.3 is not a price." << "700" << "2100";
        QTest::newRow("price too large") << 5 << "10000000000" << "3" << "The amount is too large." << "700" << "2100";
        QTest::newRow("amount below QTY * price") << 6 << "1049.99" << "3"
                                                  << "Total Amount should be greater than or equal to QTY * Unit Price." << "350"
                                                  << "1050";
        QTest::newRow("amount equal") << 6 << "1050" << "3" << "" << "350" << "1050";
        QTest::newRow("amount as a fraction") << 6 << "1/2" << "3" << "1/2 is not an amount." << "350" << "1050";
        QTest::newRow("amount too large") << 6 << "10000000000" << "3" << "The amount is too large." << "350" << "1050";
        QTest::newRow("amount without a quantity") << 6 << "1050" << "" << "Please enter quantity first." << "350" << "1050";
    }
    void priceAndAmount()
    {
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(QString, quantity);
        QFETCH(QString, box);
        QFETCH(QString, price);
        QFETCH(QString, amount);
        ReceivableEditorWard w;
        const bool doctor = col == 5;
        w.hospital("isAllowEditAmount", doctor ? 0 : 1);
        frmRecievable &f = w.open();
        lookUp(f, doctor ? QStringLiteral("DR") : QStringLiteral("NU"), doctor ? QStringLiteral("D002") : QStringLiteral("NU01"));
        enter(f, 1, 4, QStringLiteral("3"));
        frmRecievable::columns().setText(*f.mshflexEntry, 1, "Quantity", quantity);
        MessageScript ms;
        if (!box.isEmpty())
            ms.ok(box);
        enter(f, 1, col, typed);
        ms.verifyDone();
        QCOMPARE(cellOf(f, 1, "UnitPrice"), price);
        QCOMPARE(cellOf(f, 1, "Amount"), amount);
    }

    // A row without a unit price takes the amount spread over its quantity.
    void amountSpreadOverTheQuantity()
    {
        ReceivableEditorWard w;
        w.hospital("isAllowEditAmount", 1);
        frmRecievable &f = w.open();
        lookUp(f, QStringLiteral("NU"), QStringLiteral("NU01"));
        enter(f, 1, 4, QStringLiteral("3"));
        frmRecievable::columns().setText(*f.mshflexEntry, 1, "UnitPrice", QStringLiteral("0"));
        enter(f, 1, 6, QStringLiteral("10"));
        QCOMPARE(cellOf(f, 1, "UnitPrice"), QStringLiteral("3.33"));
        QCOMPARE(cellOf(f, 1, "Amount"), QStringLiteral("10"));
    }

    // Items priced by the receivable patient: in- or out-patient price, the service's rate
    // of the patient's class (0 outside "A" to "H"), AR codes of "NIC" and "3".
    void lookUpPrices_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("roomClass");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("price");
        QTest::newRow("in-patient item") << "126001" << "A" << "PH" << "123" << "60";
        QTest::newRow("out-patient item") << "126201B" << "A" << "PH" << "123" << "75";
        QTest::newRow("service, class C") << "126001" << "C" << "NU" << "NU01" << "370";
        QTest::newRow("service, class outside A to H") << "126001" << "Z" << "NU" << "NU01" << "0";
        QTest::newRow("doctor by rate") << "126001" << "A" << "DR" << "D002" << "700";
    }
    void lookUpPrices()
    {
        QFETCH(QString, idNum);
        QFETCH(QString, roomClass);
        QFETCH(QString, dept);
        QFETCH(QString, item);
        QFETCH(QString, price);
        ReceivableEditorWard w;
        w.hospital("isAllowEditAmount", 1); // amounts the nurse can type: a 0 price is taken, and seen
        fixtures::addRoom(w.conn(), QStringLiteral("NICU-") + roomClass, roomClass);
        w.conn().Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET RoomID = ? WHERE IDNum = '126001'"),
                         {QStringLiteral("NICU-") + roomClass});
        frmRecievable &f = w.open(idNum);
        lookUp(f, dept, item);
        QCOMPARE(cellOf(f, 1, "Item"), item);
        QCOMPARE(cellOf(f, 1, "UnitPrice"), price);
        QCOMPARE(cellOf(f, 1, "LookUpPrice"), price);
        QCOMPARE(cellOf(f, 1, "Amount"), price);
        QCOMPARE(at(f), std::pair(1, 4));
    }

    // A failing look-up is reported and ends the key: the rows already written stay and the
    // window goes on taking keys.
    void failureDuringAKey()
    {
        ReceivableEditorWard w;
        frmRecievable &f = w.open();
        lookUp(f, QStringLiteral("NU"), QStringLiteral("NU01"));
        enter(f, 1, 4, QStringLiteral("1"));
        testsupport::TestDatabase::executeAsOwner(w.conn(), QStringLiteral("DROP TABLE INVENTORY.tbInvOnHand"));
        enter(f, 2, 1, QStringLiteral("PH"));
        MessageScript ms;
        ms.ok(QStringLiteral("Error "));
        enter(f, 2, 2, QStringLiteral("123"));
        ms.verifyDone();
        QCOMPARE(cellOf(f, 1, "Amount"), QStringLiteral("350"));
        QCOMPARE(cellOf(f, 2, "Item"), QString());
        QCOMPARE(at(f), std::pair(2, 2));
        enter(f, 2, 1, QStringLiteral("DR"));
        enter(f, 2, 2, QStringLiteral("D002"));
        QCOMPARE(cellOf(f, 2, "UnitPrice"), QStringLiteral("700"));
    }

    // A name opens the supply pick list; what it picks is looked up like a typed code.
    void nameThroughThePickList()
    {
        ReceivableEditorWard w;
        frmRecievable &f = w.open();
        w.supplies().pick = QStringLiteral("124");
        enter(f, 1, 1, QStringLiteral("PH"));
        MessageScript ms;
        ms.ok(QStringLiteral("Record is inactive. Please check build file of items."));
        enter(f, 1, 2, QStringLiteral("OLD"));
        ms.verifyDone();
        QCOMPARE(w.supplies().shown, 1);
        QCOMPARE(cellOf(f, 1, "Item"), QString());
    }
};

NURSERY_TEST(ReceivableEditorTest)
#include "ReceivableEditorTest.moc"
