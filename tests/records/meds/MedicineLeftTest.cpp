#include "records/GateCall.h"
#include "foundation/charges/SlipLines.h"
#include "platform/db/Connection.h"
#include "records/meds/AdministeredMedsData.h"
#include "records/meds/MedsFixture.h"
#include "support/TestRegistry.h"

#include <QTest>

using medstest::MedsDatabase;

namespace {

const QString kBaby = QStringLiteral("126001");
const QString kItem = QStringLiteral("10006"); // SURFACTANT 25MG/ML VIAL, on no demo slip of 126001

// What happened to the issue of slip S9200, one step a text: "credit:Q" a credit memo on the
// stock card alone, "direct:Q" a direct return (its credit and its request row), "pending:Q",
// "processed:Q" and "revoked:Q" a return request in that state, "other slip:Q" a credit of the
// same item on another slip, "second issue:Q" another issue of the item on the same slip,
// "back:Q" received back from the patient, "given:Q" recorded as given.
void happen(MedsDatabase &db, const QString &step, int n)
{
    const QString kind = step.section(u':', 0, 0);
    const db::Dose q = *db::Dose::parse(step.section(u':', 1));
    const QString memo = QStringLiteral("CM9%1").arg(n, 3, 10, QLatin1Char('0'));
    const QString slip = kind == u"other slip" ? QStringLiteral("S9299") : QStringLiteral("S9200");
    db::Connection &c = db.conn();
    const auto credit = [&] {
        server::insertRow(c, "INVENTORY.tbInvStockcard",
                          {{"SequenceNumber", 9300 + n}, {"IdNum", kBaby}, {"ItemID", kItem}, {"RefNum", slip}, {"Quantity", (db::Dose() - q).toString()},
                           {"RevenueID", "PH"}, {"LocationID", "PH01"}, {"ReturnMark", "C"}, {"CreditMemoNum", memo}, {"UserID", "N002"},
                           {"TransDate", db.now.addSecs(-60)}});
    };
    const auto request = [&](const QVariant &status) {
        server::insertRow(c, "INVENTORY.TBPHARMACOMMUNICATION",
                          {{"HospNum", "H100001"}, {"IDNum", kBaby}, {"RevenueID", "PC"}, {"ItemID", kItem}, {"QtyIssued", 2},
                           {"Quantity", q.toString()}, {"Amount", 0}, {"ChargeSlip", slip}, {"CreditMemo", memo}, {"RecordStatus", status},
                           {"UserID", "N002"}, {"StationID", "NIC"}, {"TransDate", db.now.addSecs(-30)}});
    };
    const QString row = c.Query(QStringLiteral("SELECT MIN(RequestNum) FROM STATION.tbNursePatientMedicines WHERE SequenceNumber = 9200"))[0].text();
    if (kind == u"credit" || kind == u"other slip") {
        credit();
    } else if (kind == u"direct") {
        credit();
        request(QVariant());
    } else if (kind == u"pending") {
        request(QVariant());
    } else if (kind == u"processed") {
        request(QStringLiteral("P"));
    } else if (kind == u"revoked") {
        request(QStringLiteral("R"));
    } else if (kind == u"second issue") {
        server::insertRow(c, "INVENTORY.tbInvStockcard",
                          {{"SequenceNumber", 9201}, {"IdNum", kBaby}, {"ItemID", kItem}, {"RefNum", "S9200"}, {"Quantity", q.toString()},
                           {"RevenueID", "PH"}, {"LocationID", "PH01"}, {"TransDate", db.now.addSecs(-300)}});
        c.Call(QStringLiteral("STATION.sp_Nurse_InsertMedicines_Into_tbNursePatientMedicines"), {kBaby});
    } else if (kind == u"back") {
        recordstest::callForBaby(c, kBaby, QStringLiteral("STATION.sp_Nurse_Update_PatientMedicines"), {row, q.toString(), QVariant(), QStringLiteral("N001")});
    } else if (kind == u"given") {
        recordstest::callForBaby(c, kBaby, QStringLiteral("STATION.sp_Nurse_Save_Patient_AdministeredMedicines"),
               {kBaby, kItem, q.toString(), row, db.now.addSecs(-10), QStringLiteral("N001"), QStringLiteral("N001"), row, QString()});
    } else {
        QFAIL(qPrintable(step));
    }
}

} // namespace

// What is left of a medicine row: posted less returned to the pharmacy less received back less
// recorded, the same figure from the list the form shows, the lock a dose is weighed under and
// the details that list each return.
class MedicineLeftTest : public QObject {
    Q_OBJECT

private slots:
    // A return of 1 of the 2 is being posted at one station (its slip line locked first, as a
    // return and a revoke lock it) while a dose of 1.5 is saved at another: the dose waits for
    // the return's commit (PostgreSQL; on SQLite for the write lock), then is refused with the
    // 1 left and writes nothing.
    void aReturnBeingPostedIsWaitedFor()
    {
        MedsDatabase db;
        db::Connection &c = db.conn();
        db.issue(kBaby, kItem, 2, 9200);
        const QString row = c.Query(QStringLiteral("SELECT RequestNum FROM STATION.tbNursePatientMedicines WHERE SequenceNumber = 9200"))[0].text();
        auto returning = db.openAnother(QStringLiteral("WS-1"));
        auto held = std::make_unique<db::Transaction>(*returning);
        LockSlipLines(*returning, kBaby, {{QStringLiteral("S9200"), kItem}});
        server::insertRow(*returning, "INVENTORY.tbInvStockcard",
                          {{"IdNum", kBaby}, {"ItemID", kItem}, {"RefNum", "S9200"}, {"Quantity", -1}, {"RevenueID", "PH"},
                           {"LocationID", "PH01"}, {"ReturnMark", "C"}, {"CreditMemoNum", "CM9100"}, {"TransDate", db.now}});
        Administration a;
        a.admission = *ReadAdmission(kBaby);
        a.drugId = kItem;
        a.requestNum = a.transRequestNum = row;
        a.nurseId = QStringLiteral("N002");
        a.quantity = *db::Dose::parse(QStringLiteral("1.5"));
        a.administeredAt = db.now;
        QString error;
        const AdministrationSaved saved = medstest::saveWhileHeld(db, *held, a, error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(!saved.transNum);
        QCOMPARE(saved.left.returned.toString(), QStringLiteral("1"));
        QCOMPARE(saved.left.left().toString(), QStringLiteral("1"));
        QCOMPARE(db.count(QStringLiteral("STATION.tbNurse_AdministeredMedicines WHERE RequestNum = ?"), {row}), 0);
    }

    void leftOfAnIssueOfTwo_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("returned");
        QTest::addColumn<QString>("left");
        QTest::addColumn<int>("returnLines"); // "RETURN" lines in the issue's details
        QTest::newRow("nothing happened") << QStringList{} << "0" << "2" << 0;
        QTest::newRow("a direct return counts once") << QStringList{"direct:1"} << "1" << "1" << 1;
        QTest::newRow("a credit memo alone") << QStringList{"credit:1/2"} << "0.5" << "1.5" << 1;
        QTest::newRow("a pending request") << QStringList{"pending:1"} << "1" << "1" << 1;
        QTest::newRow("a request the pharmacy took back") << QStringList{"processed:1"} << "1" << "1" << 1;
        QTest::newRow("a revoked request") << QStringList{"revoked:1"} << "0" << "2" << 0;
        QTest::newRow("another slip's return") << QStringList{"other slip:1"} << "0" << "2" << 0;
        QTest::newRow("all four") << QStringList{"direct:1", "back:0.25", "given:0.5"} << "1" << "0.25" << 1;
        QTest::newRow("returned after a dose") << QStringList{"given:1.5", "pending:1"} << "1" << "-0.5" << 1;
        // the slip's returns go to its first issue up to what it posted, the rest to the next
        QTest::newRow("two issues on one slip") << QStringList{"second issue:3", "credit:2", "pending:1"} << "2" << "0" << 2;
    }
    void leftOfAnIssueOfTwo()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, returned);
        QFETCH(QString, left);
        QFETCH(int, returnLines);
        MedsDatabase db;
        db::Connection &c = db.conn();
        server::insertRow(c, "INVENTORY.tbInvStockcard",
                          {{"SequenceNumber", 9200}, {"IdNum", kBaby}, {"ItemID", kItem}, {"RefNum", "S9200"}, {"Quantity", 2},
                           {"RevenueID", "PH"}, {"LocationID", "PH01"}, {"TransDate", db.now.addSecs(-600)}});
        c.Call(QStringLiteral("STATION.sp_Nurse_InsertMedicines_Into_tbNursePatientMedicines"), {kBaby});
        for (int i = 0; i < steps.size(); ++i)
            happen(db, steps[i], i);
        const qint64 row = c.Query(QStringLiteral("SELECT RequestNum FROM STATION.tbNursePatientMedicines WHERE SequenceNumber = 9200"))[0]
                               .value()
                               .toLongLong();

        db::Recordset list = c.Call(QStringLiteral("STATION.sp_Nurse_GetPatientMedicines"), {kBaby});
        while (!list.IsEOF() && list["RequestNum"].value().toLongLong() != row)
            list.MoveNext();
        QVERIFY(!list.IsEOF());
        QCOMPARE(list["Returned"].text(), returned);

        db::Transaction t(c);
        const db::Recordset locked = c.Call(QStringLiteral("STATION.sp_Nurse_Lock_MedicineLeft"), {kBaby, QString::number(row)});
        QCOMPARE(locked["Returned"].text(), returned);
        QCOMPARE(locked["Remaining"].text(), left);
        const MedicineLeft figures{QString(), db::Dose::read(list["Qty"].text()), db::Dose::read(list["Returned"].text()),
                                   db::Dose::read(list["QtyFromPatient"].text()), db::Dose::read(list["Administered"].text())};
        QCOMPARE(figures.left().toString(), left);
        t.commit();

        int lines = 0;
        for (db::Recordset d = c.Call(QStringLiteral("INVENTORY.Drug_ListPostedDrugs"), {kBaby, QStringLiteral("3"), kItem, QString::number(row)});
             !d.IsEOF(); d.MoveNext())
            if (d["TransactionType"].text() == u"RETURN") {
                ++lines;
                QVERIFY(d["Qty"].text().startsWith(u'-'));
                QVERIFY(!d["IssuedBy"].text().isEmpty());
            }
        QCOMPARE(lines, returnLines);
    }
};

NURSERY_TEST(MedicineLeftTest)
#include "MedicineLeftTest.moc"
