/*
 * Reads and writes of the discharge order notice. ReadDischargeOrderNotice and
 * ReadDischargeOrderStatus call the same stored procedure. MarkOf reduces a notice to what
 * DischargeOrderSentSince compares, and SendDischargeOrder runs that comparison under the gate's
 * lock before WriteDischargeNotice. Revokes go through the billing procedure, and the text limits
 * come from the notice table's column widths.
 */
#include "discharge/order/DischargeOrderData.h"
#include "foundation/SharedConnection.h"
#include "foundation/TextBoxLimit.h"
#include "foundation/admission/AdmissionGate.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"

namespace {

// A Null date column becomes an invalid QDateTime, which the notice fields use to mean no date.
QDateTime stamp(const db::Field &f)
{
    return f.isNull() ? QDateTime() : f.toDateTime();
}

} // namespace

std::optional<DischargeOrderNotice> ReadDischargeOrderNotice(const QString &idNum)
{
    return ReadDischargeOrderNotice(SharedConnection(), idNum);
}

std::optional<DischargeOrderNotice> ReadDischargeOrderNotice(db::Connection &c, const QString &idNum)
{
    const db::Recordset rs = c.Call(QStringLiteral("STATION.Nurse_CheckDcrNotice"), {idNum.trimmed()});
    if (rs.IsEOF())
        return std::nullopt;
    DischargeOrderNotice n;
    // A Null status is replaced by one blank, so RecordStatus holds a string in both cases, which
    // callers trim.
    n.RecordStatus = rs["RecordStatus"].isNull() ? QStringLiteral(" ") : rs["RecordStatus"].text();
    n.BillUpTo = stamp(rs["BillUpTo"]);
    n.OperationDate = stamp(rs["OperationDate"]);
    n.procedures = rs["procedures"].text();
    n.OrderedDate = stamp(rs["OrderedDate"]);
    n.medicalfees = rs["medicalfees"].text();
    n.Remarks = rs["Remarks"].text();
    n.FinalDiagnosis = rs["FinalDiagnosis"].text();
    n.Noticedate = stamp(rs["Noticedate"]);
    n.UserID = rs["UserID"].text().trimmed();
    return n;
}

DischargeOrderMark MarkOf(const std::optional<DischargeOrderNotice> &n)
{
    // No notice gives the default mark (exists false, empty status, invalid time), which equals
    // the mark of a form that loaded no notice.
    if (!n)
        return {};
    return {true, n->RecordStatus.trimmed(), n->Noticedate};
}

std::optional<DischargeOrderSentElsewhere> DischargeOrderSentSince(db::Connection &c, const QString &idNum,
                                                                   const DischargeOrderMark &loaded)
{
    const std::optional<DischargeOrderNotice> now = ReadDischargeOrderNotice(c, idNum);
    const DischargeOrderMark mark = MarkOf(now);
    // a revoke since the form loaded leaves nothing of another station's to overwrite
    if (mark == loaded || !now || mark.status == u"R")
        return std::nullopt;
    // Example: loaded {true, "S", 9:00} and now {true, "F", 9:05} differ and "F" is not "R", so
    // this returns the 9:05 order with its sender.
    DischargeOrderSentElsewhere o{now->UserID, QString(), now->Noticedate, mark.status};
    const db::Recordset who =
        c.Query(QStringLiteral("SELECT LastName, FirstName FROM STATION.tbNurseUsers WHERE EmployeeID = ?"), {now->UserID});
    // A code with no nurse row leaves userName empty.
    if (!who.IsEOF())
        o.userName = who["LastName"].text().trimmed() + QStringLiteral(", ") + who["FirstName"].text().trimmed();
    return o;
}

void WriteDischargeNotice(db::Connection &c, const db::AdmissionLock &lock, const DischargeOrderSend &s)
{
    QVariantList values{lock.idNum(), s.user,   s.sent,        s.ordered,       s.billUpTo, s.operation, s.diagnosis, s.procedure,
                        s.fees,       s.remarks, s.status,     s.patientName,   s.patientType, s.station};
    // The fifteenth value is added only when autoDate is set, so without it the procedure gets
    // fourteen values.
    if (s.autoDate)
        values << *s.autoDate;
    c.Call(lock, QStringLiteral("STATION.Nurse_SendDcrNotice"), values);
}

QString ReadDischargeOrderStatus(db::Connection &c, const QString &idNum)
{
    const db::Recordset rs = c.Call(QStringLiteral("STATION.Nurse_CheckDcrNotice"), {idNum.trimmed()});
    // Same procedure as the notice read, but only the status is returned, trimmed; no row gives
    // "".
    return rs.IsEOF() ? QString() : rs["RecordStatus"].text().trimmed();
}

std::optional<DischargeOrderSentElsewhere> SendDischargeOrder(const DischargeOrderSend &s, const DischargeOrderMark &loaded)
{
    db::Connection &c = SharedConnection();
    std::optional<DischargeOrderSentElsewhere> elsewhere;
    db::Transaction::run(c, [&](db::Transaction &t) {
        const db::AdmissionLock lock = AdmissionGate::take(c, s.admission, Act::DischargeOrder);
        // read after the lock: a second station's send waits there, then finds this one's
        elsewhere = DischargeOrderSentSince(c, lock.idNum(), loaded);
        if (elsewhere)
            return; // the guard rolls back
        WriteDischargeNotice(c, lock, s);
        t.commit();
    });
    // Empty when the notice was written; set when another station's order stopped the send.
    return elsewhere;
}

bool HasOpenOxygenTank(const QString &idNum)
{
    return HasOpenOxygenTank(SharedConnection(), idNum);
}

bool HasOpenOxygenTank(db::Connection &c, const QString &idNum)
{
    // LIMIT 1 stops at the first open row; the result is only tested for being non-empty.
    return !c.Query(QStringLiteral("SELECT 1 FROM STATION.tbOpenClosetank WHERE IDNum = ? AND Status = 1 LIMIT 1"), {idNum.trimmed()})
                .IsEOF();
}

bool RevokeDischargeOrder(db::Connection &c, const db::AdmissionLock &lock, const QString &user, const QString &reason)
{
    const db::Recordset rs = c.Call(lock, QStringLiteral("BILLING.sp_Billing_RevokeHBPS"), {lock.idNum(), user, reason});
    // An empty result, or a Revoked count of 0, reads as not revoked.
    return !rs.IsEOF() && rs["Revoked"].toInt32() > 0;
}

bool RevokeDischargeOrder(const Admission &admission, const QString &user, const QString &reason)
{
    db::Connection &c = SharedConnection();
    // Committed only after a revoke that changed something; a throw from the gate or the procedure
    // leaves it uncommitted.
    db::Transaction t(c);
    const db::AdmissionLock lock = AdmissionGate::take(c, admission, Act::DischargeOrder);
    if (!RevokeDischargeOrder(c, lock, user, reason))
        return false; // the guard rolls back
    t.commit();
    return true;
}

namespace {
// The notice table whose declared column widths give every text limit below.
const QString kNotice = QStringLiteral("STATION.tbNurseDischargeNotice");
}

DischargeOrderTextLimits ReadDischargeOrderTextLimits()
{
    return {TextBoxLimit(kNotice, QStringLiteral("FinalDiagnosis")), TextBoxLimit(kNotice, QStringLiteral("Procedures")),
            TextBoxLimit(kNotice, QStringLiteral("MedicalFees")), TextBoxLimit(kNotice, QStringLiteral("Remarks"))};
}

int DischargeOrderRevokeReasonLength()
{
    return TextBoxLimit(kNotice, QStringLiteral("RevokeReason"));
}
