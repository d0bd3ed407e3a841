/*
 * Tests procedures that fill per-workstation work tables for reports: the census by station, room
 * occupancy, the discharge list and inventory monitoring. Each test starts from a fresh database
 * with five admissions and a server time fixed at noon on day 4 of the fixtures' March. It reads
 * back only the rows whose Workstation is this connection's HOST_NAME(). A second connection under
 * another name keeps rows of its own.
 */
#include "platform/db/Connection.h"
#include "server/Rows.h"
#include "support/Fixtures.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QTest>

using testsupport::TestDatabase;

namespace {

// Every time the tests use falls in the one year of the fixtures, at 9:00 unless an hour is given.
QDateTime at(int month, int day, int hour = 9)
{
    return QDateTime(QDate(2024, month, day), QTime(hour, 0));
}

// Census rows of the connection's workstation: "day remaining admitted discharged inhouse".
QStringList censusRows(db::Connection &c)
{
    db::Recordset rs = c.Query(QStringLiteral("SELECT CensusDate, Remaining, Admitted, Discharged, InHouse "
                                              "FROM PATIENT_DATA.tbNurseCensusWork WHERE Workstation = HOST_NAME() "
                                              "ORDER BY CensusDate"));
    QStringList out;
    // The date is reduced to its day of the month, so the census row for day 3 starts with "3".
    for (; !rs.IsEOF(); rs.MoveNext())
        out << QStringLiteral("%1 %2 %3 %4 %5").arg(rs[0].toDate().day()).arg(rs[1].toInt32()).arg(rs[2].toInt32())
                   .arg(rs[3].toInt32()).arg(rs[4].toInt32());
    return out;
}

} // namespace

class ReportPreparationsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> m_db;

private slots:
    void init()
    {
        m_db = std::make_unique<TestDatabase>();
        auto &c = m_db->conn();
        // The server time is fixed so that "today" is day 4, where the current month's census and
        // occupancy end.
        c.setFixedServerTime(at(3, 4, 12));
        // in since February, out on 3/2; in on 3/1; in on 3/3; a maternity room; out before March
        fixtures::addAdmission(c, {.idNum = "A1", .hospNum = "H1", .admitted = at(2, 20), .room = "NICU-01", .dischargeDate = at(3, 2)});
        fixtures::addAdmission(c, {.idNum = "A2", .hospNum = "H2", .admitted = at(3, 1), .room = "NICU-02"});
        fixtures::addAdmission(c, {.idNum = "A3", .hospNum = "H3", .admitted = at(3, 3), .room = "NICU-01"});
        // A4 is on station 4W, so the station census leaves it out, while occupancy, which takes
        // no station, counts its room.
        fixtures::addAdmission(c, {.idNum = "A4", .hospNum = "H4", .admitted = at(3, 1), .room = "4W-01", .station = "4W"});
        fixtures::addAdmission(c, {.idNum = "A5", .hospNum = "H5", .admitted = at(1, 5), .room = "NICU-02", .dischargeDate = at(1, 9)});
    }
    void cleanup() { m_db.reset(); }

    // Up to the server's today; a day's discharges leave, its admissions come in.
    void censusCountsEachDayOfTheMonth()
    {
        auto &c = m_db->conn();
        c.Call(QStringLiteral("PATIENT_DATA..sp_Adm_CensusByStation"), {QDate(2024, 3, 1), QStringLiteral("NICU ")});
        // Day 1: A1 remains and A2 comes in, giving 2 in house. Day 2: A1 leaves, giving 1. Day 3:
        // A3 comes in, giving 2. Day 4: 2. Each day's remaining count is the day before's in-house
        // count.
        QCOMPARE(censusRows(c), (QStringList{"1 1 1 0 2", "2 2 0 1 1", "3 1 1 0 2", "4 2 0 0 2"}));
    }

    void twoWorkstationsKeepTheirOwnRows()
    {
        auto &mine = m_db->conn();
        auto other = m_db->openAnother(QStringLiteral("WS-OTHER"));
        // The fixed time is set on each connection, so the other connection gets the same one.
        other->setFixedServerTime(at(3, 4, 12));
        mine.Call(QStringLiteral("PATIENT_DATA.sp_Adm_CensusByStation"), {QDate(2024, 3, 1), QStringLiteral("NIC")});
        other->Call(QStringLiteral("PATIENT_DATA.sp_Adm_CensusByStation"), {QDate(2024, 2, 1), QStringLiteral("NIC")});
        QCOMPARE(censusRows(mine).size(), 4);
        // 29 because the fixtures' February falls in a leap year.
        QCOMPARE(censusRows(*other).size(), 29); // all of February
        // a second run rewrites only its own workstation's rows
        mine.Call(QStringLiteral("PATIENT_DATA.sp_Adm_CensusByStation"), {QDate(2024, 3, 1), QStringLiteral("NIC")});
        // Both counts are unchanged: the rerun replaced its own four rows and left the other
        // workstation's alone.
        QCOMPARE(censusRows(mine).size(), 4);
        QCOMPARE(censusRows(*other).size(), 29);
    }

    // The server's month counts up to today (3/4), today included; a past month counts whole.
    void occupancyCountsPatientDaysPerRoom_data()
    {
        QTest::addColumn<QDate>("month");
        QTest::addColumn<QStringList>("rows");
        // NICU-01: A1 on 3/1 only (the day out is no patient day), A3 from 3/3 on
        QTest::newRow("this month, up to today") << QDate(2024, 3, 15) << QStringList{"4W-01 4 1 4", "NICU-01 3 1 4", "NICU-02 4 1 4"};
        // A1 from 2/20 to the end of February's 29 days
        QTest::newRow("a month gone") << QDate(2024, 2, 10) << QStringList{"4W-01 0 0 29", "NICU-01 10 1 29", "NICU-02 0 0 29"};
    }
    // Rows read "room patient-days admissions days-in-month". In the current month, A2 and A4 each
    // give 4 days from day 1, and days-in-month is 4.
    void occupancyCountsPatientDaysPerRoom()
    {
        QFETCH(QDate, month);
        QFETCH(QStringList, rows);
        auto &c = m_db->conn();
        // Any day of the month picks that month.
        c.Call(QStringLiteral("STATION.sp_Save_RoomOccupancy"), {month});
        db::Recordset rs = c.Query(QStringLiteral("SELECT RoomID, PatientDays, Admissions, DaysInMonth FROM STATION.tbNurseOccupancyWork "
                                                  "WHERE Workstation = HOST_NAME() ORDER BY RoomID"));
        QStringList got;
        for (; !rs.IsEOF(); rs.MoveNext())
            got << QStringLiteral("%1 %2 %3 %4").arg(rs[0].text()).arg(rs[1].toInt32()).arg(rs[2].toInt32()).arg(rs[3].toInt32());
        QCOMPARE(got, rows);
    }

    void dischargeListTakesTheStationsDay()
    {
        auto &c = m_db->conn();
        // Day 2 lists only A1, discharged that day, and day 3 lists nobody.
        c.Call(QStringLiteral("STATION.Nurse_dischargeList"), {QStringLiteral("NIC"), QDate(2024, 3, 2)});
        db::Recordset rs = c.Query(QStringLiteral("SELECT IDNum FROM STATION.tbNurseDischargeListWork WHERE Workstation = HOST_NAME()"));
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs[0].text(), QStringLiteral("A1"));
        c.Call(QStringLiteral("STATION.Nurse_dischargeList"), {QStringLiteral("NIC"), QDate(2024, 3, 3)});
        // This query has no workstation filter, so it shows the second run also emptied the rows
        // the first run left.
        QCOMPARE(c.Query(QStringLiteral("SELECT IDNum FROM STATION.tbNurseDischargeListWork")).RecordCount(), 0);
    }

    void inventoryMonitoringSumsTheLocationsItems()
    {
        auto &c = m_db->conn();
        // The revenue codes tie PH to location PH01 and CS to CS01, so asking for PH01 takes only
        // the PH requests.
        server::insertRow(c, "BUILD_FILE.tbCoRevenueCode", {{"RevenueID", "PH"}, {"ItemName", "PHARMACY"}, {"LocationID", "PH01"}});
        server::insertRow(c, "BUILD_FILE.tbCoRevenueCode", {{"RevenueID", "CS"}, {"ItemName", "SUPPLY"}, {"LocationID", "CS01"}});
        server::insertRow(c, "INVENTORY.tbInvMaster", {{"ItemID", "D1"}, {"ItemName", "AMPICILLIN"}});
        server::insertRow(c, "INVENTORY.tbInvMaster", {{"ItemID", "S1"}, {"ItemName", "SYRINGE"}});
        auto request = [&](const char *num, const char *rev, const char *item, int qty, const QDateTime &when, const char *status) {
            server::insertRow(c, "STATION.tbNurseCommunicationFile",
                              {{"RequestNum", num}, {"IDNum", "A2"}, {"RevenueID", rev}, {"ItemID", item}, {"Quantity", qty},
                               {"StationID", "NIC"}, {"RequestDate", when}, {"RecordStatus", status}});
        };
        request("R1", "PH", "D1", 2, at(3, 2), "P");
        // Entered at 23:00 on the range's last day, and still counted.
        request("R2", "PH", "D1", 5, at(3, 3, 23), "P");
        request("R3", "PH", "D1", 7, at(3, 2), "R"); // revoked
        request("R4", "PH", "D1", 9, at(3, 4), "P"); // after the range
        request("R5", "CS", "S1", 4, at(3, 2), "P"); // another location
        // The administered quantity comes from the administered-medicines table: 3 for D1.
        server::insertRow(c, "STATION.tbNurse_AdministeredMedicines", {{"IDNum", "A2"}, {"DrugID", "D1"}, {"Quantity", 3}, {"AdministeredDate", at(3, 3)}});
        c.Call(QStringLiteral("STATION.InventoryMonitoring"), {QStringLiteral("PH01"), QDate(2024, 3, 1), QDate(2024, 3, 3)});
        db::Recordset rs = c.Query(QStringLiteral("SELECT ItemID, Requested, Administered FROM STATION.tbNurseInventoryWork WHERE Workstation = HOST_NAME()"));
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs[0].text(), QStringLiteral("D1"));
        // Requested 7 is R1's 2 plus R2's 5. Revoked R3, later R4 and the CS request R5 are left
        // out, and S1 gets no row.
        QCOMPARE(rs[1].toDouble(), 7.0);
        QCOMPARE(rs[2].toDouble(), 3.0);
    }
};

NURSERY_TEST(ReportPreparationsTest)
#include "ReportPreparationsTest.moc"
