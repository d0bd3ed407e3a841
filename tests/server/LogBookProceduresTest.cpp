/*
 * Tests the procedure that turns one line of an order into a request written to both the nurse log
 * book and the communication file, and the procedure that stores a bill-adjust note. Each test
 * starts from a fresh database with one admission and one nurse, and points the global current
 * user at that nurse until cleanup. Every call goes through the admission gate: a lock on
 * admission 126001 taken inside an open transaction, which viaGate opens and commits around a
 * single call. The tests cover converting typed and text values, columns left null, how request
 * numbers are picked, and that bad input writes nothing and takes no number.
 */
#include "components/CurrentUser.h"
#include "foundation/Globals.h"
#include "foundation/admission/AdmissionGate.h"
#include "platform/db/Connection.h"
#include "platform/db/Counter.h"
#include "platform/db/DbError.h"
#include "platform/db/values/Money.h"
#include "server/Rows.h"
#include "support/Fixtures.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace {

const QDateTime kNow(QDate(2026, 12, 12), QTime(9, 30));

// The chart's exam orders send all 28 values, typed.
QVariantList examRequest(const QString &item, const QVariant &amount)
{
    // Positions used below: 4 is the amount, 5 the quantity, 8 the request date and 23 the
    // portable flag. The padded ID, the amount sent as " 150" and the apostrophes check what is
    // stored.
    return {"P001", "126001 ", "I", item, amount, 2, " ", "HEM", kNow, "LB", "D01", " ", "N001", "rush, patient's mother asked",
            "CBC 'complete'", "NIC", "Y", "0", "BLD", "1", "2", 1, "Dr. O'Brien", 0, "fever", "Dr. Cruz", "",
            QDateTime(QDate(2026, 12, 13), QTime(7, 0))};
}

// The pharmacy sends 23, the date as text.
QVariantList pharmacyRequest()
{
    // Numbers come as strings too, and the date comes in a 12-hour text form that reads back as
    // kNow.
    return {"P001", "126001", "I", "PH0001", "40.50", "3", "TID", " ", "12/12/2026 09:30:00 AM", "PH", "D01", " ", "N001", "",
            "PARACETAMOL 250MG", "NIC", "Y", "1", "0", "0", "0", 0, "Dr. Cruz"};
}

// The lock of admission 126001 inside `c`'s open transaction: the procedures write for it.
db::AdmissionLock admitted(db::Connection &c)
{
    // Needs an open transaction on `c` and the admission numbered 126001 that the fixture adds.
    return AdmissionGate::take(c, *ReadAdmissionForWrite(c, QStringLiteral("126001")), Act::ExamRequest);
}

// `procedure` run behind the gate in a transaction of its own.
db::Recordset viaGate(db::Connection &c, const QString &procedure, const QVariantList &args)
{
    // The lock is taken inside this transaction, and the rows are committed before the recordset
    // is returned.
    db::Transaction t(c);
    const db::Recordset rs = c.Call(admitted(c), procedure, args);
    t.commit();
    return rs;
}

} // namespace

// The procedure that turns one line of an order into a pending request, and the bypass note.
class LogBookProceduresTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_db = std::make_unique<testsupport::TestDatabase>();
        fixtures::addAdmission(m_db->conn());
        fixtures::addNurse(m_db->conn());
        m_user.EmployeeCode = QStringLiteral("N001");
        gCurrentUser = &m_user;
    }
    void cleanup()
    {
        // The global points at a member of this object, so it is cleared at the end of each test.
        gCurrentUser = nullptr;
        m_db.reset();
    }

    void examRequestStoresEveryValue_data()
    {
        QTest::addColumn<int>("counter");
        // the first number is weighed against the stored ones before its rows are written; a
        // later free one goes in with them
        QTest::newRow("first number") << 0;
        // Raising the counter to 41 makes the next number 42; left alone, the first number is 1.
        QTest::newRow("later number") << 41;
    }
    void examRequestStoresEveryValue()
    {
        QFETCH(int, counter);
        db::Connection &c = m_db->conn();
        db::Transaction t(c);
        if (counter > 0)
            db::raise(c, db::counters::NurseRequest, counter);
        const db::AdmissionLock lock = admitted(c);
        // Counts the round trips of the call alone.
        const qint64 sent = c.roundTrips();
        const QString number = c.Call(lock, QStringLiteral("STATION..Nurse_AppendNurseLogBook"), examRequest("LB001", " 150"))["RequestNum"].text();
        if (counter > 0 && testsupport::TestDatabase::onPostgres())
            QCOMPARE(c.roundTrips() - sent, 2); // the number with both rows, then the department's work row
        t.commit();
        // Checked after commit: counter + 1 gives "1" for the first row and "42" for the second.
        QCOMPARE(number, QString::number(counter + 1));
        // One call writes the same request to both tables, so the same checks run on each.
        for (const char *table : {"STATION.tbNurseCommunicationFile", "STATION.tbNurseLogBook"}) {
            const db::Recordset rs = c.Query(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table)));
            QCOMPARE(rs.RecordCount(), 1);
            QCOMPARE(rs["RequestNum"].text(), number);
            // The padded "126001 " is stored trimmed, and " 150" is stored as money 150.00.
            QCOMPARE(rs["IDNum"].text(), QStringLiteral("126001"));
            QCOMPARE(rs["Amount"].toMoney().toString(), QStringLiteral("150.00"));
            QCOMPARE(rs["Quantity"].toInt32(), 2);
            QCOMPARE(rs["RequestDate"].value().toDateTime(), kNow);
            QCOMPARE(rs["Remarks"].text(), QStringLiteral("rush, patient's mother asked"));
            QCOMPARE(rs["ItemDescription"].text(), QStringLiteral("CBC 'complete'"));
            QCOMPARE(rs["DoctorName"].text(), QStringLiteral("Dr. O'Brien"));
            QCOMPARE(rs["StatFlag"].text(), QStringLiteral("Y"));
            QCOMPARE(rs["SpecimenID"].text(), QStringLiteral("BLD"));
            QCOMPARE(rs["DialysisID"].text(), QStringLiteral("2"));
            QCOMPARE(rs["AMPickUp"].toInt32(), 1);
            QCOMPARE(rs["Portable"].toInt32(), 0);
            QCOMPARE(rs["Reason"].text(), QStringLiteral("fever"));
            QCOMPARE(rs["RemarksDoctor"].text(), QStringLiteral("Dr. Cruz"));
            QCOMPARE(rs["ScheduleDate"].value().toDateTime(), QDateTime(QDate(2026, 12, 13), QTime(7, 0)));
            // A null RecordStatus is what marks the request as pending.
            QVERIFY(rs["RecordStatus"].isNull());
        }
        // An LB request also gets one work row for its department, carrying the current user's
        // code and this connection's host name.
        const db::Recordset work = c.Query(QStringLiteral("SELECT UserID, HostName, RevenueID, RequestNum FROM STATION.tbNurse_DepartmentCharging"));
        QCOMPARE(work.RecordCount(), 1);
        QCOMPARE(work["UserID"].text(), QStringLiteral("N001"));
        QCOMPARE(work["HostName"].text(), c.hostName());
        QCOMPARE(work["RequestNum"].text(), number);
    }

    void pharmacyRequestLeavesTheRestNull()
    {
        db::Connection &c = m_db->conn();
        const QString number = viaGate(c, QStringLiteral("STATION..Nurse_AppendNurseLogBook"), pharmacyRequest())["RequestNum"].text();
        const db::Recordset rs = c.Query(QStringLiteral("SELECT * FROM STATION.tbNurseCommunicationFile WHERE RequestNum = ?"), {number});
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs["Frequency"].text(), QStringLiteral("TID"));
        QCOMPARE(rs["GenericFlag"].text(), QStringLiteral("1"));
        QCOMPARE(rs["AMPickUp"].toInt32(), 0);
        // The pharmacy's text date reads back as the same moment that the exam orders send typed.
        QCOMPARE(rs["RequestDate"].value().toDateTime(), kNow);
        QCOMPARE(rs["Amount"].toMoney().toString(), QStringLiteral("40.50"));
        // The pharmacy sends 23 values, so Portable at position 23 and the columns after it stay
        // null.
        for (const char *column : {"Portable", "Reason", "RemarksDoctor", "ScheduleDate"})
            QVERIFY2(rs[QLatin1String(column)].isNull(), column);
        // Not a directly charged department.
        QCOMPARE(c.Query(QStringLiteral("SELECT COUNT(*) AS n FROM STATION.tbNurse_DepartmentCharging"))["n"].toInt32(), 0);
        // What the chart's pending grid reads.
        const db::Recordset pending = c.Query(QStringLiteral("SELECT ItemDescription FROM STATION.tbNurseCommunicationFile "
                                                             "WHERE IDNum = ? AND COALESCE(RecordStatus, '') = ''"),
                                              {QStringLiteral("126001")});
        QCOMPARE(pending["ItemDescription"].text(), QStringLiteral("PARACETAMOL 250MG"));
    }

    void emptyAmountIsNull()
    {
        db::Connection &c = m_db->conn();
        viaGate(c, QStringLiteral("STATION..Nurse_AppendNurseLogBook"), examRequest("LB002", ""));
        // An empty amount is stored as null, not as zero.
        QVERIFY(c.Query(QStringLiteral("SELECT Amount FROM STATION.tbNurseLogBook"))["Amount"].isNull());
    }

    void numbersStartAboveEveryStoredOne()
    {
        db::Connection &c = m_db->conn();
        // Only the numeric stored numbers count. The highest is 5002, so the next two are 5003 and
        // 5004, and DR0001 and R99999 are passed over.
        for (const char *n : {"DR0001", "5000", "R99999", "5002"})
            server::insertRow(c, "STATION.tbNurseCommunicationFile", {{"RequestNum", n}, {"IDNum", "126001"}, {"RevenueID", "DR"}, {"ItemID", "X"}});
        QStringList got;
        for (int i = 0; i < 2; ++i)
            got << viaGate(c, QStringLiteral("STATION..Nurse_AppendNurseLogBook"), examRequest("LB003", "1"))["RequestNum"].text();
        QCOMPARE(got, (QStringList{"5003", "5004"}));
        // A number brought in later is skipped when the counter reaches it.
        server::insertRow(c, "STATION.tbNurseCommunicationFile", {{"RequestNum", "5005"}, {"IDNum", "126001"}, {"RevenueID", "DR"}, {"ItemID", "X"}});
        // The counter reaches 5005, which is now stored, so the request gets 5006.
        QCOMPARE(viaGate(c, QStringLiteral("STATION..Nurse_AppendNurseLogBook"), examRequest("LB003", "1"))["RequestNum"].text(), QStringLiteral("5006"));
    }

    void badValueWritesNothingAndTakesNoNumber_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("amount") << 4 << QVariant("12x");
        QTest::newRow("quantity") << 5 << QVariant("two");
        // A date in this form is refused as a conversion error, like the other three bad values.
        QTest::newRow("request date") << 8 << QVariant("2026-12-12 09:30");
        QTest::newRow("portable") << 23 << QVariant("Y");
    }
    void badValueWritesNothingAndTakesNoNumber()
    {
        QFETCH(int, position);
        QFETCH(QVariant, value);
        db::Connection &c = m_db->conn();
        QVariantList args = examRequest("LB004", "10");
        args[position] = value;
        try {
            viaGate(c, QStringLiteral("STATION..Nurse_AppendNurseLogBook"), args);
            QFAIL("accepted");
        } catch (const db::DbError &e) {
            QCOMPARE(e.number(), int(db::DbError::Conversion));
        }
        // No row is written, and the next good request still gets number 1, so the failed call
        // used no number.
        QCOMPARE(c.Query(QStringLiteral("SELECT COUNT(*) AS n FROM STATION.tbNurseLogBook"))["n"].toInt32(), 0);
        QCOMPARE(viaGate(c, QStringLiteral("STATION..Nurse_AppendNurseLogBook"), examRequest("LB004", "10"))["RequestNum"].text(), QStringLiteral("1"));
    }

    void tooManyValuesRefused()
    {
        QVariantList args = examRequest("LB005", "10");
        // 29 values, one more than the exam orders send.
        args << "extra";
        QVERIFY_THROWS_EXCEPTION(db::DbError, viaGate(m_db->conn(), QStringLiteral("STATION..Nurse_AppendNurseLogBook"), args));
    }

    void billAdjustNote()
    {
        db::Connection &c = m_db->conn();
        // Arguments are the ID (padded here), revenue, item, amount, supervisor, a second money
        // value, the request number and the note.
        viaGate(c, QStringLiteral("Station..sp_Nurse_Append_tbBillAdjustInfo"),
               {"126001 ", "LB", "LB001", 150, "S001", 1, "17", "Allowed Note: By pass Cash Basis Condition For STAT Request."});
        viaGate(c, QStringLiteral("Station..sp_Nurse_Append_tbBillAdjustInfo"), {"126001", "PH", "PH0001", "0", "S001", "2.5", "", "O'Neil's call"});
        // Ordered by RevenueID, LB comes before PH, so the current record is the first note.
        const db::Recordset rs = c.Query(QStringLiteral("SELECT * FROM STATION.tbBillAdjustInfo ORDER BY RevenueID"));
        QCOMPARE(rs.RecordCount(), 2);
        QCOMPARE(rs["IDNum"].text(), QStringLiteral("126001"));
        QCOMPARE(rs["Amount"].toMoney().toString(), QStringLiteral("150.00"));
        QCOMPARE(rs["SupervisorID"].text(), QStringLiteral("S001"));
        QCOMPARE(rs["RequestNum"].text(), QStringLiteral("17"));
        QVERIFY(!rs["AdjustDate"].isNull());
        // The second note is read by column position: column 5 holds the text "2.5" as money 2.50,
        // and column 7 holds the note.
        const QVariantList &second = rs.rows().at(1);
        QCOMPARE(db::Money::fromVariant(second.at(5)).toString(), QStringLiteral("2.50"));
        QCOMPARE(second.at(7).toString(), QStringLiteral("O'Neil's call"));
    }

private:
    std::unique_ptr<testsupport::TestDatabase> m_db;
    components::clsCurrentuser m_user;
};

NURSERY_TEST(LogBookProceduresTest)
#include "LogBookProceduresTest.moc"
