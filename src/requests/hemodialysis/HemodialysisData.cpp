/*
 * Wraps the hemodialysis window's database work: a dialyzer search, the column limits of two text
 * fields, a patient-class read, and the send, list and revoke of requests through the unit's
 * stored procedures. Every call goes through SharedConnection(). The send and the revoke each open
 * a transaction, take the admission lock through AdmissionGate inside it and pass that lock to the
 * procedure call. Each commits only after the answer row has been read; a return or throw before
 * that leaves the transaction uncommitted.
 */
#include "requests/hemodialysis/HemodialysisData.h"
#include "foundation/SharedConnection.h"
#include "foundation/TextBoxLimit.h"
#include "foundation/admission/AdmissionGate.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"

db::Recordset LoadDialyzers(const QString &prefix)
{
    db::Connection &c = SharedConnection();
    // The dialect's escape clause follows the LIKE, so wildcard characters that prefixPattern
    // escapes in the prefix match as plain characters.
    return c.Query(QStringLiteral("SELECT DialyzerID AS Code, Description FROM HEMODIALYSIS.tbHemoDialyzer "
                                  "WHERE Description LIKE ?") + c.dialect().likeEscape() + QStringLiteral(" ORDER BY Description"),
                   {c.dialect().prefixPattern(prefix)});
}

HemodialysisTextLimits ReadHemodialysisTextLimits()
{
    const QString table = QStringLiteral("HEMODIALYSIS.tbHemo_Communication");
    return {TextBoxLimit(table, QStringLiteral("Diagnosis")), TextBoxLimit(table, QStringLiteral("Others"))};
}

std::optional<QString> ReadPatientClass(const QString &idNum)
{
    const db::Recordset rs = SharedConnection().Query(
        QStringLiteral("SELECT ISNULL(PatientClass, '') AS PatientClass FROM PATIENT_DATA.tbPatient2 WHERE IDNum = ?"), {idNum.trimmed()});
    // ISNULL turns a NULL class into an empty string, so only a missing row gives no value.
    if (rs.IsEOF())
        return std::nullopt;
    return rs["PatientClass"].text();
}

HemodialysisSendResult SendHemodialysisRequest(const HemodialysisRequest &r)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    const db::AdmissionLock lock = AdmissionGate::take(c, r.admission, Act::HemodialysisRequest);
    // The unit's argument order: others before protamine sulfate.
    const db::Recordset rs = c.Call(
        lock, QStringLiteral("HEMODIALYSIS.sp_Save_Hemodialysis_Request"),
        {lock.hospNum(), lock.idNum(), r.requested, r.ward, lock.room(), r.patientClass, r.treatment, r.duration, r.accessType, r.dialyzerId,
         r.consultantId, r.residentId, r.diagnosis, r.dialysate, r.heparin, r.others, r.protamineSulfate, r.transactionType,
         QStringLiteral("I")});
    HemodialysisSendResult result;
    // With no answer row the throw comes before commit(), so the transaction is left uncommitted.
    if (rs.IsEOF())
        throw db::DbError(db::DbError::General, QStringLiteral("The hemodialysis unit gave no answer to the request."));
    // A Pending of 0 means the request was saved; any other value is the refusal, and TransDate is
    // then the time of the pending request.
    result.sent = rs["Pending"].toInt32() == 0;
    result.transDate = rs["TransDate"].toDateTime();
    t.commit();
    return result;
}

db::Recordset ReadHemodialysisRequests(const QString &stationCode)
{
    return SharedConnection().Call(QStringLiteral("HEMODIALYSIS.sp_Get_Hemodialysis_Request"), {stationCode});
}

bool RevokeHemodialysisRequest(const QString &idNum, const QString &requestNum)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    const db::AdmissionLock lock = AdmissionGate::takeListed(c, idNum, Act::RequestRevoke);
    const db::Recordset rs = c.Call(lock, QStringLiteral("HEMODIALYSIS.sp_Revoke_Hemodialysis_Request"), {requestNum.trimmed()});
    if (rs.IsEOF() || rs["Revoked"].toInt32() <= 0)
        return false; // the guard rolls back
    t.commit();
    return true;
}
