/*
 * Lists the open discharge notices, shows one admission's notice and records the ward's clearance
 * of it. All three procedures share the FROM and WHERE clause built by noticesFrom, so they see
 * the same set. That set is the notices with status F or P of admissions with no discharge date,
 * each beside its NICU clearance row if there is one. The clearance is an INSERT ... SELECT over
 * that set that adds a row only where none exists yet.
 */
#include "server/procedures/discharge/DischargeDeskProcedures.h"
#include "platform/db/AdmissionLock.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"
#include "server/Rows.h"

namespace server {

namespace {

// The notices of admissions in the house (those of years past are many), with the ward's
// clearance beside each.
QString noticesFrom(const char *moreJoins = "")
{
    // The clearance is LEFT JOINed, so open notices still appear with null k columns. moreJoins is
    // spliced in before WHERE and must end with a space; the clause itself ends with a space so
    // callers can append AND or ORDER BY.
    return QStringLiteral("FROM STATION.tbNurseDischargeNotice n "
                          "JOIN PATIENT_DATA.tbPatient p ON p.IDNum = n.IDNum "
                          "JOIN PATIENT_DATA.tbMaster m ON m.HospNum = p.HospNum "
                          "LEFT JOIN STATION.tbNurseClearance k ON k.IDNum = n.IDNum AND k.DepartmentCode = 'NICU' ") +
           QLatin1String(moreJoins) + QStringLiteral("WHERE p.DcrDate IS NULL AND n.RecordStatus IN ('F', 'P') ");
}

db::Recordset notices(db::Connection &c, const QVariantList &)
{
    // The CASE sorts notices with no date after all dated ones, then by date, with IDNum breaking
    // ties.
    return c.Query(QStringLiteral("SELECT m.LastName || ', ' || m.FirstName AS Patientname, p.RoomID, p.IDNum AS IdNum, "
                                  "n.DischargeNurse AS dischargenurse, n.NoticeDate AS Noticedate, k.ClearDate ") +
                   noticesFrom() +
                   QStringLiteral("ORDER BY CASE WHEN n.NoticeDate IS NULL THEN 1 ELSE 0 END, n.NoticeDate, p.IDNum"));
}

db::Recordset noticePatient(db::Connection &c, const QVariantList &a)
{
    // The doctor's middle name goes through COALESCE so a missing one still leaves "Last, First",
    // and TRIM drops the trailing blank this leaves behind.
    return c.Query(QStringLiteral("SELECT m.LastName AS Lastname, m.FirstName, m.MiddleName, p.HospNum, p.IDNum AS IdNum, "
                                  "p.AdmDate, TRIM(d.LastName || ', ' || d.FirstName || ' ' || COALESCE(d.MiddleName, '')) AS Doctor, "
                                  "p.RoomID, n.NoticeDate AS Noticedate, n.OrderedDate, n.DischargeNurse AS dischargenurse, "
                                  "n.Remarks, k.UserID, k.ClearDate, k.ClearRemarks ") +
                       noticesFrom("LEFT JOIN BUILD_FILE.tbCoDoctor d ON d.DoctorID = p.AttendingDr1 ") +
                       QStringLiteral("AND n.IDNum = ?"),
                   {trimmedArg(a, 0)});
}

// The k.IDNum IS NULL test inserts only while no clearance exists, so a repeated call inserts
// nothing. The user is trimmed, the remarks are cut to 30 characters, and the row keys on the
// lock's admission, not on argument 0.
db::Recordset clearPatient(db::Connection &c, const db::AdmissionLock &lock, const QVariantList &a)
{
    // Only an open notice: a clearance given meanwhile from another workstation stays.
    const int n = c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseClearance (IDNum, DepartmentCode, ClearDate, UserID, ClearRemarks) "
                                           "SELECT n.IDNum, 'NICU', GETDATE(), ?, ? ") +
                                noticesFrom() + QStringLiteral("AND k.IDNum IS NULL AND n.IDNum = ?"),
                            {trimmedArg(a, 1), a.value(2).toString().left(30), lock.idNum()});
    // The number of rows inserted is answered through updatedCount.
    return updatedCount(n);
}

} // namespace

void registerDischargeDeskProcedures()
{
    db::Procedures::add(QStringLiteral("STATION.spNICU_LoadDischargeNotice"), 0, notices);
    db::Procedures::add(QStringLiteral("STATION.spNICU_LoadDischargeNoticePatient"), 1, noticePatient);
    db::Procedures::add(QStringLiteral("STATION.spNICU_ClearPatientForDischarge"), 3, db::AdmissionProcedure(clearPatient));
}

} // namespace server
