#include "server/procedures/ward/PollProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"
#include "server/procedures/results/AutoPrintProcedures.h"

namespace server {

namespace {

// The admission of the row in alias `t`, its room (for the station) and its patient.
QString admissionOf(const char *t)
{
    return QStringLiteral("JOIN PATIENT_DATA.tbPatient p ON p.IDNum = %1.IDNum "
                          "JOIN BUILD_FILE.tbCoRoom r ON r.RoomID = p.RoomID "
                          "JOIN PATIENT_DATA.tbMaster m ON m.HospNum = p.HospNum ")
        .arg(QLatin1String(t));
}

const char *kPatientName = "m.LastName || ', ' || m.FirstName AS PatientName";

QString station(const QVariantList &a)
{
    return a.value(0).toString().trimmed();
}

db::Recordset forDischarge(db::Connection &c, const QVariantList &a)
{
    return c.Query(QStringLiteral("SELECT p.HospNum, p.IDNum, n.RecordStatus AS Status, %1, n.NoticeDate AS \"Notice Date\", "
                                  "n.GoodUpTo AS \"Good Up To\", p.AdmDate, p.RoomID, p.AttendingDr1, "
                                  "p.BillingDate AS \"Billing Date\" FROM STATION.tbNurseDischargeNotice n ")
                           .arg(QLatin1String(kPatientName)) +
                       admissionOf("n") +
                       QStringLiteral("WHERE n.RecordStatus = 'P' AND p.DcrDate IS NULL AND r.StationID = ? "
                                      "ORDER BY n.GoodUpTo, p.IDNum"),
                   {station(a)});
}

db::Recordset claimSlips(db::Connection &c, const QVariantList &a)
{
    // the claim slip window lays these four out in this order
    return c.Query(QStringLiteral("SELECT s.IDNum, s.ClaimSlipNo, %1, p.RoomID "
                                  "FROM BILLING.tbBillClaimSlip s ")
                           .arg(QLatin1String(kPatientName)) +
                       admissionOf("s") +
                       QStringLiteral("WHERE (s.status IS NULL OR s.status <> 'P') AND r.StationID = ? "
                                      "ORDER BY s.IDNum, s.ClaimSlipNo"),
                   {station(a)});
}

db::Recordset forInstructions(db::Connection &c, const QVariantList &a)
{
    // One row per admission: a discharge order sent, or a discharge since midnight. Both sheet
    // forms read the columns by position: the discharge date 4th, the admission date 6th. The
    // names are quoted: the sheet shows them as its headings on either server.
    const QString columns = QStringLiteral("SELECT p.IDNum AS \"IDNum\", p.HospNum AS \"HospNum\", "
                                           "m.LastName || ', ' || m.FirstName AS \"PatientName\", p.DcrDate AS \"DcrDate\", "
                                           "n.NoticeDate AS \"NoticeDate\", p.AdmDate AS \"AdmDate\", p.RoomID AS \"RoomID\", "
                                           "ISNULL(n.RecordStatus, '') AS \"Status\" FROM PATIENT_DATA.tbPatient p "
                                           "JOIN BUILD_FILE.tbCoRoom r ON r.RoomID = p.RoomID "
                                           "JOIN PATIENT_DATA.tbMaster m ON m.HospNum = p.HospNum ");
    const QDateTime midnight(c.Query(QStringLiteral("SELECT GETDATE()"))[0].toDateTime().date(), QTime(0, 0));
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

db::Recordset resultsAutoPrint(db::Connection &c, const QVariantList &a)
{
    // the window's lists read the same rows: the notice goes once the last one is printed
    return c.Query(QStringLiteral("SELECT q.RequestNum, q.IDNum, %1, q.DepartmentCode, q.VerifiedDate ")
                           .arg(QLatin1String(kPatientName)) +
                       waitingForPrint() + QStringLiteral("ORDER BY q.VerifiedDate, q.RequestNum"),
                   {station(a)});
}

db::Recordset noticeCount(db::Connection &c, const QVariantList &)
{
    return c.Query(QStringLiteral(
        // From the admissions in the house, each notice looked up by its admission (one per
        // admission, ixDischargeNoticeAdmission): joined, the planner reads every notice of
        // years past, and their number only grows.
        "SELECT COUNT(*) AS recCount FROM PATIENT_DATA.tbPatient p "
        "WHERE p.DcrDate IS NULL "
        "AND (SELECT n.RecordStatus FROM STATION.tbNurseDischargeNotice n WHERE n.IDNum = p.IDNum) IN ('F', 'P') "
        "AND NOT EXISTS (SELECT 1 FROM STATION.tbNurseClearance k WHERE k.IDNum = p.IDNum AND k.DepartmentCode = 'NICU')"));
}

} // namespace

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
