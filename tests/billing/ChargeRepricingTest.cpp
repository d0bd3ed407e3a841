/*
 * Checks that a save is refused and the typed line is priced again when the patient's bed changed
 * class after the window opened. The test builds the charge window by hand through ShowPostCharges
 * with a ChargeWindowSetup for 126001. It fills row 1 from a Line, then moves the patient to a
 * class-B room behind the window's back, and clicks the save. The expected message must appear,
 * and the bill table's row count must stay the same. The unit price, look-up price, amount, room
 * and held admission must follow the new bed.
 */
#include "billing/EditorFixture.h"
#include "foundation/admission/Admission.h"
#include "support/TestRegistry.h"

using billingtest::EditorWard;
using billingtest::cellOf;
using billingtest::setCellOf;

namespace {

// location is empty on every line except the stock lines, which carry PH01.
struct Line {
    QString dept, item, description, quantity, price, amount, location;
};

} // namespace

// QFETCH can carry Line through a data column only after this declaration.
Q_DECLARE_METATYPE(Line)

// When the baby moved to a bed of another class since Post Charges opened, the save posts
// nothing and the typed lines are priced again as their look-up prices them for the new
// bed: a price the look-up does not read from the bed stays, and so does what an amount holds
// beyond quantity times unit price.
class ChargeRepricingTest : public QObject {
    Q_OBJECT
private slots:
    void pricesFollowTheBed_data()
    {
        QTest::addColumn<Line>("line");
        QTest::addColumn<bool>("classPrices"); // stock priced by the room's class
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("amount");
        // Nursing care is repriced from 350 to the class-B 360, so 2 x 360 = 720.
        QTest::newRow("service, two") << Line{"NU", "NU01", "NURSING CARE", "2", "350", "700"} << false << "360" << "720";
        // The 70 above 1 x 350 is kept on top of the new price: 360 + 70 = 430.
        QTest::newRow("service with its surcharge") << Line{"NU", "NU01", "NURSING CARE", "1", "350", "420"} << false << "360" << "430";
        // D002 has a class-B rate of 800, inserted in the test body.
        QTest::newRow("doctor's class rate") << Line{"DR", "D002", "REYES, ANA", "1", "700", "700"} << false << "800" << "800";
        // D001 has no class-B rate, so its 500 stays.
        QTest::newRow("doctor's fee picked") << Line{"DR", "D001", "SANTOS, JOSE", "1", "500", "500"} << false << "500" << "500";
        // With class pricing on, the class-B price gives 2 x 75 = 150.
        QTest::newRow("stock priced by class") << Line{"PH", "123", "PARACETAMOL DROPS", "2", "60", "120", "PH01"} << true << "75" << "150";
        // Without the parameter, the stock keeps its list price, 2 x 60 = 120.
        QTest::newRow("stock at its list price") << Line{"PH", "123", "PARACETAMOL DROPS", "2", "60", "120", "PH01"} << false << "60"
                                                 << "120";
    }
    void pricesFollowTheBed()
    {
        QFETCH(Line, line);
        QFETCH(bool, classPrices);
        QFETCH(QString, price);
        QFETCH(QString, amount);
        EditorWard w;
        db::Connection &c = w.conn();
        // The room the patient moves to; its class is "B".
        fixtures::addRoom(c, QStringLiteral("NICU-09"), QStringLiteral("B"));
        server::insertRow(c, "BUILD_FILE.tbCoDoctorRate", {{"DoctorID", "D002"}, {"RateClass", "B"}, {"Amount", 800.0}});
        // Class A's 60 matches the typed price; class B's 75 is what the move should bring.
        for (const auto &[cls, classPrice] : {std::pair{"A", 60.0}, std::pair{"B", 75.0}})
            server::insertRow(c, "INVENTORY.tbInvClassPrice", {{"ItemID", "123"}, {"RoomClassID", cls}, {"Price", classPrice}});
        if (classPrices)
            w.parameter("InventoryRoomClassRate", "1");

        ChargeWindowSetup s;
        s.idNum = QStringLiteral("126001");
        s.admission = ReadAdmission(s.idNum);
        QVERIFY(s.admission);
        s.departments = {{"DR", "DOCTORS FEES"}, {"NU", "NURSING SERVICES"}, {"PH", "MAIN PHARMACY"}};
        // The window opens on room NICU-01, which the move later replaces.
        s.header = {.patient = "DELA CRUZ, BABY BOY", .idNum = "126001", .hospNum = "H1", .room = "NICU-01"};
        auto *f = static_cast<frmCharge *>(ShowPostCharges(s));
        QVERIFY(f);
        // Three grid rows; only row 1 is filled.
        f->mshflexEntry->setRows(3);
        const std::pair<const char *, QString> cells[] = {{"Dept", line.dept},         {"Item", line.item},   {"Description", line.description},
                                                          {"Quantity", line.quantity}, {"UnitPrice", line.price}, {"Amount", line.amount},
                                                          {"Location", line.location}, {"LookUpPrice", line.price}};
        for (const auto &[key, text] : cells)
            setCellOf(*f, 1, key, text);

        // The move is written straight to the patient table after the window opened, so only the
        // save can notice it.
        c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET RoomID = 'NICU-09' WHERE IDNum = '126001'"));
        // The bill row count before the save, compared at the end to show that nothing was posted.
        const qint64 bill = c.Query(QStringLiteral("SELECT COUNT(*) AS N FROM BILLING.tbBillDailyBill"))["N"].value().toLongLong();
        testsupport::MessageScript ms;
        ms.ok(QStringLiteral("DELA CRUZ, BABY BOY (126001) was moved to NICU-09 since this window opened. Nothing was posted; the prices are read again."));
        f->Command1[0]->click();
        ms.verifyDone();
        QCOMPARE(cellOf(*f, 1, "UnitPrice"), price);
        QCOMPARE(cellOf(*f, 1, "LookUpPrice"), price);
        QCOMPARE(cellOf(*f, 1, "Amount"), amount);
        QCOMPARE(cellOf(*f, 1, "Quantity"), line.quantity);
        // The header room and the held admission's class are updated to the new bed too.
        QCOMPARE(f->txtRoom->text(), QStringLiteral("NICU-09"));
        QCOMPARE(f->heldAdmission()->roomClass, QStringLiteral("B"));
        QCOMPARE(c.Query(QStringLiteral("SELECT COUNT(*) AS N FROM BILLING.tbBillDailyBill"))["N"].value().toLongLong(), bill);
    }
};

NURSERY_TEST(ChargeRepricingTest)
#include "ChargeRepricingTest.moc"
