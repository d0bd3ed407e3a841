/*
 * Serves the station's polling queries: patients with a pending discharge notice, open claim
 * slips, patients due discharge instructions, results waiting to print, and a count of discharge
 * notices. Each query except the count takes the station code as argument 0. Those queries find
 * patients through the station of their current room, joining admission, room and patient master.
 * The count runs across all stations.
 */
#include "server/PollProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"

namespace server {

namespace {

// QList::value gives an empty string when argument 0 is absent.
QString station(const QVariantList &a)
{
    return a.value(0).toString().trimmed();
}

// Notices still in status 'P' for patients not yet discharged, earliest expiry first. Aliases with
// spaces are quoted so the column names keep them.
db::Recordset forDischarge(db::Connection &c, const QVariantList &a)
{
    return c.Query(QStringLiteral(
                       "SELECT p.HospNum, p.IDNum, n.RecordStatus AS Status, "
                       "m.LastName || ', ' || m.FirstName AS PatientName, n.NoticeDate AS \"Notice Date\", "
                       "n.GoodUpTo AS \"Good Up To\", p.AdmDate, p.RoomID, p.AttendingDr1, p.BillingDate AS \"Billing Date\" "
                       "FROM STATION.tbNurseDischargeNotice n "
                       "JOIN PATIENT_DATA.tbPatient p ON p.IDNum = n.IDNum "
                       "JOIN BUILD_FILE.tbCoRoom r ON r.RoomID = p.RoomID "
                       "JOIN PATIENT_DATA.tbMaster m ON m.HospNum = p.HospNum "
                       "WHERE n.RecordStatus = 'P' AND p.DcrDate IS NULL AND r.StationID = ? "
                       "ORDER BY n.GoodUpTo, p.IDNum"),
                   {station(a)});
}

// Claim slips whose status is null or anything but 'P', ordered by admission and slip number.
db::Recordset claimSlips(db::Connection &c, const QVariantList &a)
{
    return c.Query(QStringLiteral(
                       "SELECT s.IDNum, m.LastName || ', ' || m.FirstName AS PatientName, s.ClaimSlipNo, s.SlipDate, "
                       "s.Amount, p.RoomID "
                       "FROM BILLING.tbBillClaimSlip s "
                       "JOIN PATIENT_DATA.tbPatient p ON p.IDNum = s.IDNum "
                       "JOIN BUILD_FILE.tbCoRoom r ON r.RoomID = p.RoomID "
                       "JOIN PATIENT_DATA.tbMaster m ON m.HospNum = p.HospNum "
                       "WHERE (s.status IS NULL OR s.status <> 'P') AND r.StationID = ? "
                       "ORDER BY s.IDNum, s.ClaimSlipNo"),
                   {station(a)});
}

db::Recordset forInstructions(db::Connection &c, const QVariantList &a)
{
    // One row per admission: a discharge order sent, or a discharge since midnight.
    const QString columns = QStringLiteral(
        "SELECT p.IDNum, p.HospNum, m.LastName || ', ' || m.FirstName AS PatientName, p.AdmDate, p.DcrDate, p.RoomID, "
        "p.AttendingDr1, ISNULL(n.RecordStatus, '') AS Status "
        "FROM PATIENT_DATA.tbPatient p "
        "JOIN BUILD_FILE.tbCoRoom r ON r.RoomID = p.RoomID "
        "JOIN PATIENT_DATA.tbMaster m ON m.HospNum = p.HospNum ");
    // Midnight comes from the database clock, so "today" follows the server. At 14:35 it is 00:00
    // of that day: a discharge at 09:00 counts, while one late the previous evening does not.
    const QDateTime midnight(c.Query(QStringLiteral("SELECT GETDATE()"))[0].toDateTime().date(), QTime(0, 0));
    // The first branch takes notices in F, P or Y for patients still admitted. The second takes
    // patients discharged since midnight, and its LEFT JOIN keeps those without a notice, with
    // Status ''. UNION drops rows the two branches return alike. Bound values follow the
    // placeholders: station, midnight, station. ORDER BY 3, 1 sorts by patient name, then
    // admission.
    return c.Query(columns +
                       QStringLiteral("JOIN STATION.tbNurseDischargeNotice n ON n.IDNum = p.IDNum "
                                      "WHERE n.RecordStatus IN ('F', 'P', 'Y') AND p.DcrDate IS NULL AND r.StationID = ? "
                                      "UNION ") +
                       columns +
                       QStringLiteral("LEFT JOIN STATION.tbNurseDischargeNotice n ON n.IDNum = p.IDNum "
                                      "WHERE p.DcrDate >= ? AND r.StationID = ? "
                                      "ORDER BY 3, 1"),
                   {station(a), midnight, station(a)});
}

// Results with no printed date yet, oldest verification first.
db::Recordset resultsAutoPrint(db::Connection &c, const QVariantList &a)
{
    return c.Query(QStringLiteral(
                       "SELECT q.RequestNum, q.IDNum, m.LastName || ', ' || m.FirstName AS PatientName, q.DepartmentCode, "
                       "q.VerifiedDate "
                       "FROM STATION.tbNurseResultsAutoPrint q "
                       "JOIN PATIENT_DATA.tbPatient p ON p.IDNum = q.IDNum "
                       "JOIN BUILD_FILE.tbCoRoom r ON r.RoomID = p.RoomID "
                       "JOIN PATIENT_DATA.tbMaster m ON m.HospNum = p.HospNum "
                       "WHERE q.PrintedDate IS NULL AND r.StationID = ? "
                       "ORDER BY q.VerifiedDate, q.RequestNum"),
                   {station(a)});
}

// Takes no arguments. Counts notices in F or P for admissions not discharged that have no NICU
// clearance row, over every station.
db::Recordset noticeCount(db::Connection &c, const QVariantList &)
{
    return c.Query(QStringLiteral(
        "SELECT COUNT(*) AS recCount FROM STATION.tbNurseDischargeNotice n "
        "JOIN PATIENT_DATA.tbPatient p ON p.IDNum = n.IDNum "
        "WHERE n.RecordStatus IN ('F', 'P') AND p.DcrDate IS NULL "
        "AND NOT EXISTS (SELECT 1 FROM STATION.tbNurseClearance k WHERE k.IDNum = n.IDNum AND k.DepartmentCode = 'NICU')"));
}

} // namespace

// The count is the only one registered with no arguments; the others read the station.
void registerPollProcedures()
{
    db::Procedures::add(QStringLiteral("STATION.sp_Nurse_Get_Patient_ForDischarge"), 1, forDischarge);
    db::Procedures::add(QStringLiteral("STATION.sp_Nurse_Get_Patient_ClaimSlip"), 1, claimSlips);
    db::Procedures::add(QStringLiteral("STATION.sp_Nurse_Get_Patient_ForDischargeInstructions_MedicationSheet"), 1,
                        forInstructions);
    db::Procedures::add(QStringLiteral("STATION.sp_Nurse_Get_ResultsAutoPrint"), 1, resultsAutoPrint);
    db::Procedures::add(QStringLiteral("STATION.spNICU_LoadDischargeNoticeCount"), 0, noticeCount);
}

} // namespace server
