#include "discharge/order/DischargeOrderData.h"
#include "foundation/SharedConnection.h"
#include "foundation/TextBoxLimit.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"

namespace {

QDateTime stamp(const db::Field &f)
{
    return f.isNull() ? QDateTime() : f.toDateTime();
}

} // namespace

std::optional<DischargeOrderNotice> ReadDischargeOrderNotice(const QString &idNum)
{
    const db::Recordset rs = SharedConnection().Call(QStringLiteral("STATION.Nurse_CheckDcrNotice"), {idNum.trimmed()});
    if (rs.IsEOF())
        return std::nullopt;
    DischargeOrderNotice n;
    n.RecordStatus = rs["RecordStatus"].isNull() ? QStringLiteral(" ") : rs["RecordStatus"].text();
    n.BillUpTo = stamp(rs["BillUpTo"]);
    n.OperationDate = stamp(rs["OperationDate"]);
    n.procedures = rs["procedures"].text();
    n.OrderedDate = stamp(rs["OrderedDate"]);
    n.medicalfees = rs["medicalfees"].text();
    n.Remarks = rs["Remarks"].text();
    n.FinalDiagnosis = rs["FinalDiagnosis"].text();
    n.Noticedate = stamp(rs["Noticedate"]);
    return n;
}

void WriteDischargeNotice(const DischargeOrderSend &s)
{
    QVariantList values{s.idNum,   s.user,   s.sent,        s.ordered,       s.billUpTo, s.operation, s.diagnosis, s.procedure,
                        s.fees,    s.remarks, s.status,     s.patientName,   s.patientType, s.station};
    if (s.autoDate)
        values << *s.autoDate;
    SharedConnection().Call(QStringLiteral("STATION.Nurse_SendDcrNotice"), values);
}

void SendDischargeOrder(const DischargeOrderSend &s)
{
    db::Transaction::run(SharedConnection(), [&](db::Transaction &t) {
        WriteDischargeNotice(s);
        t.commit();
    });
}

bool HasOpenOxygenTank(const QString &idNum)
{
    return !SharedConnection()
                .Query(QStringLiteral("SELECT 1 FROM STATION.tbOpenClosetank WHERE IDNum = ? AND Status = 1 LIMIT 1"), {idNum.trimmed()})
                .IsEOF();
}

bool RevokeDischargeOrder(const QString &idNum, const QString &user, const QString &reason)
{
    const db::Recordset rs =
        SharedConnection().Call(QStringLiteral("BILLING.sp_Billing_RevokeHBPS"), {idNum.trimmed(), user, reason});
    return !rs.IsEOF() && rs["Revoked"].toInt32() > 0;
}

namespace {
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
