/*
 * Tests WriteExamOrders, which writes a batch of exam lines for admission 126001 into the request,
 * log book, laboratory work, billing and bypass-note tables; it also tests two read helpers,
 * CheckPatientRoomChange and HasAdmittingDiagnosis. init builds a fresh TestDatabase with a fixed
 * server time, an admission and a nurse. It points gCurrentUser at m_user and reads the admission
 * into gAdmission, which batch copies into every ExamOrderBatch. The tests then check the rows
 * left behind: request and slip numbering, amount parsing, schedules, work rows per user and host,
 * bypass notes, rollback on failure, and counters shared by two concurrent workstations.
 */
#include "chart/orders/ExamOrderData.h"
#include "components/CurrentUser.h"
#include "foundation/admission/AdmissionGate.h"
#include "foundation/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/values/Money.h"
#include "platform/db/Procedures.h"
#include "server/Rows.h"
#include "support/Fixtures.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QSet>
#include <QTest>
#include <thread>

using server::insertRow;

namespace {

// The fixed server time; every RequestDate and the result's serverDate are compared against it.
const QDateTime kNow(QDate(2026, 12, 12), QTime(14, 5, 30));

// The amount is passed through as text, so leading spaces, empty strings and unreadable values
// reach WriteExamOrders exactly as written.
ExamOrderLine line(const char *dept, const char *code, const char *amount, const char *section = "")
{
    ExamOrderLine l;
    ExamOrderRow &o = l.order;
    o.department = QLatin1String(dept);
    o.code = QLatin1String(code);
    o.description = QStringLiteral("EXAM ") + QLatin1String(code);
    o.quantity = QStringLiteral("1");
    o.amount = QLatin1String(amount);
    o.section = QLatin1String(section);
    o.stat = QStringLiteral("N");
    return l;
}

// The admission 126001 as the chart read it when it opened.
Admission gAdmission;

// The default DirectCharging is value-initialised; chargingOffChargesNothing shows that it bills
// nothing.
ExamOrderBatch batch(std::vector<ExamOrderLine> lines, DirectCharging charging = {})
{
    ExamOrderBatch b;
    b.admission = gAdmission;
    b.userId = QStringLiteral("N001");
    b.doctorCode = QStringLiteral("D01");
    b.doctorName = QStringLiteral("O'BRIEN, ANNE");
    b.stationCode = QStringLiteral("NIC");
    b.transplantId = QStringLiteral("0");
    b.dialysisId = QStringLiteral("1");
    b.charging = charging;
    b.lines = std::move(lines);
    return b;
}

// All five direct-charging flags are on; countersAcrossWorkstations turns on only the first two.
constexpr DirectCharging kAllCharged{true, true, true, true, true};

int count(db::Connection &c, const QString &table, const QString &where = QStringLiteral("1 = 1"))
{
    // The table and condition are inserted as text; the default "1 = 1" counts every row.
    return c.Query(QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE %2").arg(table, where))["n"].toInt32();
}

} // namespace

// The save's write half: what one order leaves in STATION, LABORATORY and BILLING.
class ExamOrderWriteTest : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::TestDatabase> m_db;
    db::Connection &conn() { return m_db->conn(); }

    components::clsCurrentuser m_user;

private slots:
    void init()
    {
        m_db = std::make_unique<testsupport::TestDatabase>();
        // The server time is fixed before anything is written, so every date the save reads is
        // kNow.
        conn().setFixedServerTime(kNow);
        fixtures::addAdmission(conn(), {});
        fixtures::addNurse(conn());
        m_user.EmployeeCode = QStringLiteral("N001");
        // gCurrentUser points at the member m_user, so cleanup sets it back to nullptr before the
        // fixture goes away.
        gCurrentUser = &m_user;
        db::Transaction t(conn());
        // The admission is read while the Transaction t is open, and t ends when init returns.
        gAdmission = *ReadAdmissionForWrite(conn(), QStringLiteral("126001"));
    }
    void cleanup()
    {
        gCurrentUser = nullptr;
        m_db.reset();
    }

    // Two laboratory exams and one X-ray with every direct charging on.
    void twoLabOneXray_data()
    {
        QTest::addColumn<bool>("sendSchedule");
        QTest::addColumn<QDateTime>("schedule");
        // The schedule is stored only when sendSchedule is on and the date is valid; the other two
        // rows must leave ScheduleDate null.
        QTest::newRow("no schedule setting") << false << QDateTime(QDate(2026, 12, 13), QTime(7, 0));
        QTest::newRow("schedule") << true << QDateTime(QDate(2026, 12, 13), QTime(7, 0));
        QTest::newRow("schedule setting, none given") << true << QDateTime();
    }
    void twoLabOneXray()
    {
        QFETCH(bool, sendSchedule);
        QFETCH(QDateTime, schedule);
        db::Connection &c = conn();
        // An earlier pending request of the same exam: never charged, never the note's.
        insertRow(c, "STATION.tbNurseCommunicationFile", {{"RequestNum", "900"}, {"IDNum", "126001"}, {"RevenueID", "LB"}, {"ItemID", "CBC"}});
        // " 150", with its leading space, is stored as 150.00. The empty FBS amount becomes a null
        // Amount on the request and 0.00 on the bill.
        ExamOrderLine cbc = line("LB", "CBC", " 150", "HEM");
        cbc.order.remarks = QStringLiteral(" mother's request ");
        cbc.order.specimen = QStringLiteral("BLD");
        cbc.order.stat = QStringLiteral("Y");
        ExamOrderLine fbs = line("LB", "FBS", "", "CHE");
        ExamOrderLine chest = line("XR", "CXR", " 350.50");
        chest.order.amPickUp = QStringLiteral("1");
        // An empty portable value is stored as 0, not null.
        chest.order.portable = QString();
        chest.order.reason = QStringLiteral("r/o pneumonia");
        chest.order.requestingDoctor = QStringLiteral("DR. CRUZ");
        ExamOrderBatch b = batch({cbc, fbs, chest}, kAllCharged);
        b.sendSchedule = sendSchedule;
        b.schedule = schedule;
        const ExamOrderResult r = WriteExamOrders(c, b);

        QCOMPARE(r.serverDate, kNow);
        // Because request 900 already exists, the three lines get 901, 902 and 903, in line order.
        QCOMPARE(r.requestNums, (QStringList{"901", "902", "903"}));
        QVERIFY(r.laboratory && r.labCharged);
        QCOMPARE(r.requestNum, QStringLiteral("901"));
        QCOMPARE(r.referenceNum, QStringLiteral("LB000001"));

        const db::Recordset req = c.Query(QStringLiteral("SELECT * FROM STATION.tbNurseCommunicationFile WHERE RequestNum <> '900' ORDER BY RequestNum"));
        QCOMPARE(req.RecordCount(), 3);
        // Copies the recordset, rewinds it and steps forward row times. Rows are ordered by
        // RequestNum, so row 0 is CBC, row 1 is FBS and row 2 is CXR.
        const auto at = [&](int row, const char *column) {
            db::Recordset r = req;
            r.MoveFirst();
            for (int i = 0; i < row; ++i)
                r.MoveNext();
            return r[QLatin1String(column)];
        };
        QCOMPARE(at(0, "HospNum").text(), QStringLiteral("H1"));
        QCOMPARE(at(0, "PatientType").text(), QStringLiteral("I"));
        QCOMPARE(at(0, "Amount").toMoney().toString(), QStringLiteral("150.00"));
        QVERIFY(at(1, "Amount").isNull());
        QCOMPARE(at(2, "Amount").toMoney().toString(), QStringLiteral("350.50"));
        // The surrounding spaces of the remarks are trimmed.
        QCOMPARE(at(0, "Remarks").text(), QStringLiteral("mother's request"));
        QCOMPARE(at(0, "StatFlag").text(), QStringLiteral("Y"));
        QCOMPARE(at(0, "SpecimenID").text(), QStringLiteral("BLD"));
        QCOMPARE(at(0, "SectionID").text(), QStringLiteral("HEM"));
        QCOMPARE(at(0, "DoctorID").text(), QStringLiteral("D01"));
        QCOMPARE(at(0, "DoctorName").text(), QStringLiteral("O'BRIEN, ANNE"));
        QCOMPARE(at(0, "RequestBy").text(), QStringLiteral("N001"));
        QCOMPARE(at(0, "StationID").text(), QStringLiteral("NIC"));
        QCOMPARE(at(0, "DialysisID").text(), QStringLiteral("1"));
        QCOMPARE(at(0, "GenericFlag").text(), QStringLiteral("0"));
        QCOMPARE(at(2, "AMPickUp").toInt32(), 1);
        QCOMPARE(at(2, "Portable").toInt32(), 0);
        QVERIFY(!at(2, "Portable").isNull());
        QCOMPARE(at(2, "Reason").text(), QStringLiteral("r/o pneumonia"));
        QCOMPARE(at(2, "RemarksDoctor").text(), QStringLiteral("DR. CRUZ"));
        for (int row = 0; row < 3; ++row) {
            QCOMPARE(at(row, "RequestDate").toDateTime(), kNow);
            const db::Field sched = at(row, "ScheduleDate");
            if (sendSchedule && schedule.isValid())
                QCOMPARE(sched.toDateTime(), schedule);
            else
                QVERIFY(sched.isNull());
        }
        // Both laboratory lines share one slip number, and the X-ray line gets its own.
        QCOMPARE(at(0, "ReferenceNum").text(), QStringLiteral("LB000001"));
        QCOMPARE(at(1, "ReferenceNum").text(), QStringLiteral("LB000001"));
        QCOMPARE(at(2, "ReferenceNum").text(), QStringLiteral("XR000001"));
        // One log-book row per new line; row 900 was inserted only into the request table.
        QCOMPARE(count(c, QStringLiteral("STATION.tbNurseLogBook")), 3);

        // The laboratory's work rows, one per laboratory exam.
        const db::Recordset work = c.Query(QStringLiteral("SELECT ItemID, SpecimenID, StatFlag, RequestDate FROM STATION.tbNurse_StatRequest ORDER BY ItemID"));
        // The X-ray line gets no work row, and the first row by ItemID is CBC.
        QCOMPARE(work.RecordCount(), 2);
        QCOMPARE(work["ItemID"].text(), QStringLiteral("CBC"));
        QCOMPARE(work["StatFlag"].text(), QStringLiteral("Y"));
        QCOMPARE(work["RequestDate"].toDateTime(), kNow);

        // One laboratory slip for both exams, one X-ray slip; the earlier request stays uncharged.
        const db::Recordset bill = c.Query(QStringLiteral("SELECT RefNum, RevenueID, ItemID, Amount FROM BILLING.tbBillDailyBill ORDER BY RefNum, ItemID"));
        QStringList lines;
        for (const QVariantList &row : bill.rows())
            lines << QStringLiteral("%1 %2 %3 %4").arg(row[0].toString(), row[1].toString(), row[2].toString(),
                                                       db::Money::fromVariant(row[3]).toString());
        // Both laboratory lines are billed on slip LB000001, and the unpriced FBS is billed as
        // 0.00.
        QCOMPARE(lines, (QStringList{"LB000001 LB CBC 150.00", "LB000001 LB FBS 0.00", "XR000001 XR CXR 350.50"}));
        QVERIFY(c.Query(QStringLiteral("SELECT ReferenceNum FROM STATION.tbNurseCommunicationFile WHERE RequestNum = '900'"))["ReferenceNum"].isNull());
        // No line has a supervisor, so no bypass note is written.
        QCOMPARE(count(c, QStringLiteral("STATION.tbBillAdjustInfo")), 0);
    }

    void chargingOffChargesNothing()
    {
        db::Connection &c = conn();
        // With every charging flag off, r.laboratory is still true, but nothing is billed and both
        // requests keep a null ReferenceNum.
        const ExamOrderResult r = WriteExamOrders(c, batch({line("LB", "CBC", "100"), line("XR", "CXR", "200")}));
        QVERIFY(r.laboratory);
        QVERIFY(!r.labCharged);
        QCOMPARE(count(c, QStringLiteral("BILLING.tbBillDailyBill")), 0);
        QCOMPARE(count(c, QStringLiteral("STATION.tbNurseCommunicationFile"), QStringLiteral("ReferenceNum IS NULL")), 2);
    }

    // A save replaces only its own user's work rows of its own workstation.
    void workRowsPerUserAndWorkstation()
    {
        db::Connection &c = conn();
        // Worked example: this first save leaves N001's CBC here. The other host writes FBS and
        // BUN, N002 writes ALB here, and N001's next save here replaces CBC with HGB, while the
        // other host's and N002's rows survive.
        WriteExamOrders(c, batch({line("LB", "CBC", "100")}));
        const auto other = m_db->openAnother(QStringLiteral("WS-OTHER"));
        WriteExamOrders(*other, batch({line("LB", "FBS", "100"), line("LB", "BUN", "100")}));
        ExamOrderBatch second = batch({line("LB", "ALB", "100")});
        second.userId = QStringLiteral("N002");
        WriteExamOrders(c, second);
        WriteExamOrders(c, batch({line("LB", "HGB", "100")}));
        QStringList rows;
        const db::Recordset rs = c.Query(QStringLiteral("SELECT UserID, HostName, ItemID FROM STATION.tbNurse_StatRequest ORDER BY HostName, UserID, ItemID"));
        for (const QVariantList &r : rs.rows())
            rows << r[0].toString() + u' ' + (r[1].toString() == c.hostName() ? QStringLiteral("here") : r[1].toString()) + u' ' + r[2].toString();
        rows.sort();
        QCOMPARE(rows, (QStringList{"N001 WS-OTHER BUN", "N001 WS-OTHER FBS", "N001 here HGB", "N002 here ALB"}));
    }

    // Only the rows that came in through the bypass get a note, under their own request.
    void bypassNotes()
    {
        db::Connection &c = conn();
        // Existing request 500 means the first batch gets 501 for the bypassed CXR and 502 for the
        // CBC, and the second batch gets 503.
        insertRow(c, "STATION.tbNurseCommunicationFile", {{"RequestNum", "500"}, {"IDNum", "126001"}, {"RevenueID", "XR"}, {"ItemID", "CXR"}});
        ExamOrderLine bypassed = line("XR", "CXR", " 150");
        bypassed.supervisorId = QStringLiteral(" S001 ");
        bypassed.bypassRemarks = QStringLiteral("Allowed ");
        ExamOrderLine unpriced = line("US", "ABD", "");
        unpriced.supervisorId = QStringLiteral("S002");
        WriteExamOrders(c, batch({bypassed, line("LB", "CBC", "80")}));
        WriteExamOrders(c, batch({unpriced}));
        const db::Recordset rs = c.Query(QStringLiteral("SELECT RevenueID, ItemID, Amount, SupervisorID, Quantity, RequestNum, Remarks "
                                                        "FROM STATION.tbBillAdjustInfo ORDER BY RequestNum"));
        QCOMPARE(rs.RecordCount(), 2);
        QCOMPARE(rs["ItemID"].text(), QStringLiteral("CXR"));
        QCOMPARE(rs["Amount"].toMoney().toString(), QStringLiteral("150.00"));
        // The supervisor ID " S001 " is stored trimmed, and the remarks are the bypass remarks
        // followed by the fixed STAT note.
        QCOMPARE(rs["SupervisorID"].text(), QStringLiteral("S001"));
        QCOMPARE(rs["Quantity"].toInt32(), 1);
        QCOMPARE(rs["RequestNum"].text(), QStringLiteral("501"));
        QCOMPARE(rs["Remarks"].text(), QStringLiteral("Allowed Note: By pass Cash Basis Condition For STAT Request."));
        const QVariantList &second = rs.rows().at(1);
        // The unpriced bypassed line still gets a note, with amount 0.00, under request 503.
        QCOMPARE(db::Money::fromVariant(second.at(2)).toString(), QStringLiteral("0.00"));
        QCOMPARE(second.at(5).toString(), QStringLiteral("503"));
    }

    // A failure anywhere leaves nothing of the save in any database.
    void failureLeavesNothing_data()
    {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<int>("failingCall");
        // The log-book procedure fails on its third call, partway through the four lines. The
        // heart-station procedure fails on its first call, made for the HS line.
        QTest::newRow("third request") << "STATION.Nurse_AppendNurseLogBook" << 3;
        QTest::newRow("heart-station charging, last") << "STATION.sp_Nurse_Save_HSCharging" << 1;
    }
    void failureLeavesNothing()
    {
        QFETCH(QString, procedure);
        QFETCH(int, failingCall);
        db::Connection &c = conn();
        // Replaces the procedure with a wrapper that counts calls, throws on call number
        // failingCall, and otherwise forwards to the real procedure.
        const db::ProcedureInfo real = *db::Procedures::find(procedure);
        int calls = 0;
        db::Procedures::add(real.name, real.parameterCount, [&](db::Connection &conn, const db::AdmissionLock &lock, const QVariantList &a) {
            if (++calls == failingCall)
                throw db::DbError(db::DbError::Statement, QStringLiteral("The test double failed."));
            return real.forAdmission(conn, lock, a);
        });
        try {
            WriteExamOrders(c, batch({line("LB", "CBC", "100"), line("XR", "CXR", "200"), line("HS", "ECG", "300"), line("LB", "FBS", "50")},
                                     kAllCharged));
            // Reached only if the save did not throw.
            QFAIL("the save went through");
        } catch (const db::DbError &e) {
            QCOMPARE(e.description(), QStringLiteral("The test double failed."));
        }
        // No transaction is left open, and no table written by the save keeps a row.
        QVERIFY(!c.InTransaction());
        for (const char *table : {"STATION.tbNurseCommunicationFile", "STATION.tbNurseLogBook", "STATION.tbNurse_StatRequest",
                                  "STATION.tbNurse_DepartmentCharging", "BILLING.tbBillDailyBill"})
            QCOMPARE(count(c, QLatin1String(table)), 0);
        // Both counters read back 0, so numbers taken during the failed save were rolled back as
        // well.
        QCOMPARE(c.Query(QStringLiteral("SELECT RefNum FROM LABORATORY.tbLabChargeCounter"))["RefNum"].toInt32(), 0);
        QCOMPARE(c.Query(QStringLiteral("SELECT RequestNum FROM STATION.tbNurseRequestCounter"))["RequestNum"].toInt32(), 0);
    }

    void unreadableAmountRefused()
    {
        // "12abc" cannot be read as an amount, so the whole batch is refused, including the valid
        // first line.
        QVERIFY_THROWS_EXCEPTION(db::DbError, WriteExamOrders(conn(), batch({line("LB", "CBC", "100"), line("LB", "FBS", "12abc")})));
        QCOMPARE(count(conn(), QStringLiteral("STATION.tbNurseCommunicationFile")), 0);
    }

    // Two workstations saving at once never share a request or a charge slip.
    void countersAcrossWorkstations()
    {
        std::vector<QStringList> requests(2), slips(2);
        std::vector<QString> errors(2);
        // Each thread opens its own connection with its own host name and saves 30 batches of
        // three lines.
        auto work = [&](int ws) {
            try {
                const auto c = m_db->openAnother(QStringLiteral("WS-%1").arg(ws));
                for (int i = 0; i < 30; ++i) {
                    const ExamOrderResult r = WriteExamOrders(*c, batch({line("LB", "CBC", "100"), line("LB", "FBS", "50"), line("XR", "CXR", "200")},
                                                                        {true, true, false, false, false}));
                    requests[ws] << r.requestNums;
                    slips[ws] << r.referenceNum;
                }
            } catch (const std::exception &e) {
                // Exceptions are stored rather than left to escape, because an uncaught exception
                // in a std::thread ends the process.
                errors[ws] = QString::fromUtf8(e.what());
            }
        };
        std::thread a(work, 0), b(work, 1);
        a.join();
        b.join();
        QCOMPARE(errors[0], QString());
        QCOMPARE(errors[1], QString());
        const QStringList allRequests = requests[0] + requests[1], allSlips = slips[0] + slips[1];
        // 2 threads times 30 saves times 3 lines gives 180 request numbers, all of which must be
        // different.
        QCOMPARE(allRequests.size(), 180);
        QCOMPARE(QSet<QString>(allRequests.begin(), allRequests.end()).size(), 180);
        // Each save reports one slip, so there are 60 slips, all different and none empty.
        QCOMPARE(QSet<QString>(allSlips.begin(), allSlips.end()).size(), 60);
        QVERIFY(!allSlips.contains(QString()));
        QCOMPARE(count(conn(), QStringLiteral("BILLING.tbBillDailyBill")), 180);
        // Every line is billed (180 rows), and the two laboratory lines per save account for 120
        // of them.
        QCOMPARE(count(conn(), QStringLiteral("BILLING.tbBillDailyBill"), QStringLiteral("RevenueID = 'LB'")), 120);
    }

    void roomCheckAndDiagnosis()
    {
        db::Connection &c = conn();
        // With the admission as added, checking against "NICU-01 " reports no change. After RoomID
        // is set to 305, a room in station PED, the check returns that room and station; with
        // RoomID null, it returns a change with both fields empty.
        QVERIFY(!CheckPatientRoomChange(c, QStringLiteral("126001"), QStringLiteral("H1"), QStringLiteral("NICU-01 ")));
        fixtures::addRoom(c, QStringLiteral("305"), QStringLiteral("A"), QStringLiteral("PED"));
        c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET RoomID = '305'"));
        const auto moved = CheckPatientRoomChange(c, QStringLiteral("126001"), QStringLiteral("H1"), QStringLiteral("NICU-01"));
        QVERIFY(moved);
        QCOMPARE(moved->roomId + u'|' + moved->stationId, QStringLiteral("305|PED"));
        c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET RoomID = NULL"));
        const auto nowhere = CheckPatientRoomChange(c, QStringLiteral("126001"), QStringLiteral("H1"), QStringLiteral("NICU-01"));
        QVERIFY(nowhere);
        QCOMPARE(nowhere->roomId + u'|' + nowhere->stationId, QStringLiteral("|"));

        // With no history row, the check is false. In the loop, a null or empty diagnosis is
        // rejected, while blanks or text are accepted, even when the ID is given with a trailing
        // space.
        QVERIFY(!HasAdmittingDiagnosis(c, QStringLiteral("126001"))); // no history row
        for (const auto &[diagnosis, accepted] : std::initializer_list<std::pair<QVariant, bool>>{
                 {QVariant(), false}, {QStringLiteral(""), false}, {QStringLiteral("   "), true}, {QStringLiteral("SEPSIS"), true}}) {
            c.Execute(QStringLiteral("DELETE FROM PATIENT_DATA.tbPatientHistory"));
            insertRow(c, "PATIENT_DATA.tbPatientHistory", {{"IDNum", "126001"}, {"ADMDiagnosis", diagnosis}});
            QCOMPARE(HasAdmittingDiagnosis(c, QStringLiteral("126001 ")), accepted);
        }
    }
};

// Registers the test class with the test runner.
NURSERY_TEST(ExamOrderWriteTest)
#include "ExamOrderWriteTest.moc"
