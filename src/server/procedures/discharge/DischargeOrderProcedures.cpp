/*
 * Reads, sends and revokes an admission's discharge order notice. sendNotice checks the status and
 * parses every date before writing. It then updates the admission's notice unless billing has
 * processed it, inserts one when the admission has none, and throws when the existing notice is
 * processed. revokeNotice marks the notice 'R' and, in one transaction, copies who, when and why
 * into the revoke table. The send and the revoke write for the lock's admission.
 */
#include "server/procedures/discharge/DischargeOrderProcedures.h"
#include "platform/db/AdmissionLock.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"
#include "server/Rows.h"

namespace server {

namespace {

// A date-time argument that may be left Null.
QVariant optionalDateTime(const QVariantList &a, int i)
{
    // Null or blank text counts as absent and yields a null QVariant; any other text must parse,
    // or dateTimeArg throws.
    const QVariant v = a.value(i);
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return {};
    return dateTimeArg(a, i);
}

db::Recordset checkNotice(db::Connection &c, const QVariantList &a)
{
    // LIMIT 1 answers at most one row, however many the table holds for the admission.
    return c.Query(QStringLiteral("SELECT RecordStatus, BillUpTo, OperationDate, Procedures AS procedures, OrderedDate, "
                                  "MedicalFees AS medicalfees, Remarks, FinalDiagnosis, NoticeDate AS Noticedate, UserID "
                                  "FROM STATION.tbNurseDischargeNotice WHERE IDNum = ? LIMIT 1"),
                   {trimmedArg(a, 0)});
}

db::Recordset sendNotice(db::Connection &c, const db::AdmissionLock &lock, const QVariantList &a)
{
    const QString idNum = lock.idNum(), status = trimmedArg(a, 10);
    // The match is exact and case-sensitive after trimming, so "s" is refused.
    if (status != u"S" && status != u"F")
        throw db::DbError(db::DbError::General, QStringLiteral("\"%1\" is not a status a ward may send.").arg(status));
    // Argument 14 stays null when null; otherwise it is stored as an integer, and text that is not
    // a number becomes 0 through QVariant::toInt.
    const QVariant autoDate = a.value(14).isNull() ? QVariant() : QVariant(a.value(14).toInt());
    // The list follows the SET order below: status (argument 10), notice date (2), bill-up-to (4),
    // optional operation date (5), procedures (7), ordered date (3), fees (8), remarks (9),
    // diagnosis (6), user (1), patient name (11), patient type (12), station (13) and the
    // auto-date flag (14). The dates are parsed here, so a bad one throws before any write.
    const QVariantList values{status,         dateTimeArg(a, 2),       dateTimeArg(a, 4),  optionalDateTime(a, 5),
                              a.value(7).toString(), dateTimeArg(a, 3), a.value(8).toString(), a.value(9).toString(),
                              a.value(6).toString(), trimmedArg(a, 1), a.value(11).toString().trimmed(), trimmedArg(a, 12),
                              trimmedArg(a, 13), autoDate};
    // The send also clears the revoke fields, so a revoked notice becomes live again, and its
    // revoke survives only in the revoke table.
    const int changed = c.Execute(
        QStringLiteral("UPDATE STATION.tbNurseDischargeNotice SET RecordStatus = ?, NoticeDate = ?, BillUpTo = ?, "
                       "OperationDate = ?, Procedures = ?, OrderedDate = ?, MedicalFees = ?, Remarks = ?, FinalDiagnosis = ?, "
                       "UserID = ?, PatientName = ?, PatientType = ?, StationID = ?, IsAutoDate = ?, "
                       "RevokedBy = NULL, RevokeReason = NULL, RevokeDate = NULL "
                       "WHERE IDNum = ? AND (RecordStatus IS NULL OR TRIM(RecordStatus) <> 'P')"),
        values + QVariantList{idNum});
    // A changed row means a notice existed and was not processed.
    if (changed > 0)
        return {};
    // A processed order is billing's now: the ward's send must not overwrite it.
    if (!c.Query(QStringLiteral("SELECT 1 FROM STATION.tbNurseDischargeNotice WHERE IDNum = ? LIMIT 1"), {idNum}).IsEOF())
        throw db::DbError(db::DbError::General,
                          QStringLiteral("The discharge order of %1 was already processed by Billing department.").arg(idNum));
    // When the admission has no row at all, the same values create it, with IDNum again last.
    c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseDischargeNotice (RecordStatus, NoticeDate, BillUpTo, OperationDate, "
                             "Procedures, OrderedDate, MedicalFees, Remarks, FinalDiagnosis, UserID, PatientName, PatientType, "
                             "StationID, IsAutoDate, IDNum) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              values + QVariantList{idNum});
    return {};
}

db::Recordset revokeNotice(db::Connection &c, const db::AdmissionLock &lock, const QVariantList &a)
{
    const QString idNum = lock.idNum();
    db::Transaction t(c); // the revoke and its history row, or neither
    // Only a notice that is neither processed nor already revoked changes, so a second revoke
    // returns 0 and adds no history row.
    const int changed = c.Execute(
        QStringLiteral("UPDATE STATION.tbNurseDischargeNotice SET RecordStatus = 'R', RevokedBy = ?, RevokeReason = ?, "
                       "RevokeDate = GETDATE() "
                       "WHERE IDNum = ? AND (RecordStatus IS NULL OR TRIM(RecordStatus) NOT IN ('P', 'R'))"),
        {trimmedArg(a, 1), a.value(2).toString(), idNum});
    // kept apart from the notice, which a new order sent after it clears
    if (changed > 0)
        c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseDischargeNoticeRevoke (IDNum, RevokedBy, RevokeReason, RevokeDate) "
                                 "SELECT IDNum, RevokedBy, RevokeReason, RevokeDate FROM STATION.tbNurseDischargeNotice WHERE IDNum = ?"),
                  {idNum});
    // Commits the update and, when there is one, its history row together.
    t.commit();
    // Revoked is the raw count of notices updated, not limited to 1.
    return db::Recordset({QStringLiteral("Revoked")}, std::vector<QVariantList>{{changed}});
}

} // namespace

void registerDischargeOrderProcedures()
{
    db::Procedures::add(QStringLiteral("STATION.Nurse_CheckDcrNotice"), 1, checkNotice);
    db::Procedures::add(QStringLiteral("STATION.Nurse_SendDcrNotice"), 15, db::AdmissionProcedure(sendNotice));
    db::Procedures::add(QStringLiteral("BILLING.sp_Billing_RevokeHBPS"), 3, db::AdmissionProcedure(revokeNotice));
}

} // namespace server
