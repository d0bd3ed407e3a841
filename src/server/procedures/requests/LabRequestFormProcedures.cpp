#include "server/procedures/requests/LabRequestFormProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"
#include "server/Rows.h"

namespace server {

namespace {

// Arguments: admission, nurse, reference number. The laboratory rows of this workstation's
// last save by the nurse for the admission, in the order the save wrote them (request numbers
// grow), only those charged under the reference number when one is given. The save's work
// tables hold them: both are emptied as each save of the nurse on this workstation begins.
db::Recordset labStatRequests(db::Connection &c, const QVariantList &a)
{
    // The few work rows lead, as in the direct charging: never a read of every request.
    QString sql = QStringLiteral(
        "SELECT S.StatFlag AS Stat, S.SectionID, S.ItemID AS ExamID, %1 AS SpecimenID, C.RequestNum "
        "FROM STATION.tbNurse_DepartmentCharging W "
        "CROSS JOIN STATION.tbNurseCommunicationFile C "
        "CROSS JOIN STATION.tbNurse_StatRequest S "
        "WHERE W.UserID = ? AND W.HostName = HOST_NAME() AND W.IDNum = ? AND W.RevenueID = 'LB' "
        "AND C.RequestNum = W.RequestNum AND C.IDNum = W.IDNum AND C.RevenueID = 'LB' "
        "AND S.UserID = W.UserID AND S.HostName = W.HostName AND S.ItemID = C.ItemID").arg(shownSpecimen(QStringLiteral("S.SpecimenID")));
    QVariantList args{trimmedArg(a, 1), trimmedArg(a, 0)};
    if (const QString ref = trimmedArg(a, 2); !ref.isEmpty()) {
        sql += QStringLiteral(" AND C.ReferenceNum = ?");
        args << ref;
    }
    return c.Query(sql + QStringLiteral(" ORDER BY LENGTH(C.RequestNum), C.RequestNum"), args);
}

// Arguments: admission, station, reference number, mode ('1'). The admission's laboratory
// requests of the station charged under the reference number and posted to the bill, not
// revoked, in request order; CHARGE DATE is the bill's.
db::Recordset laboratoryExamPosted(db::Connection &c, const QVariantList &a)
{
    const QString id = trimmedArg(a, 0);
    const QString ref = trimmedArg(a, 2);
    return c.Query(QStringLiteral(
                       "SELECT C.SectionID AS Section, C.StatFlag AS Type, C.TransplantID AS TRANSPLANT, C.DialysisID AS DIALYSIS, "
                       "C.ItemID AS Code, %1 AS Specimen, B.ChargeDate AS \"CHARGE DATE\", C.RequestBy AS NURSE, C.RequestNum "
                       "FROM (SELECT ItemID, MIN(TransDate) AS ChargeDate FROM BILLING.tbBillDailyBill "
                       "      WHERE RefNum = ? AND IDNum = ? AND RevenueID = 'LB' GROUP BY ItemID) B "
                       "CROSS JOIN STATION.tbNurseCommunicationFile C "
                       "WHERE C.ItemID = B.ItemID AND C.IDNum = ? AND C.StationID = ? AND C.RevenueID = 'LB' AND C.ReferenceNum = ? "
                       "AND COALESCE(C.RecordStatus, '') <> 'R' "
                       "ORDER BY LENGTH(C.RequestNum), C.RequestNum")
                       .arg(shownSpecimen(QStringLiteral("C.SpecimenID"))),
                   {ref, id, id, trimmedArg(a, 1), ref});
}

} // namespace

void registerLabRequestFormProcedures()
{
    db::Procedures::add(QStringLiteral("STATION.sp_Nurse__GetLabStatRequest_RequestNumber"), 3, labStatRequests);
    db::Procedures::add(QStringLiteral("STATION.sp_Nurse_Get_LaboratoryExamPosted"), 4, laboratoryExamPosted);
}

} // namespace server
