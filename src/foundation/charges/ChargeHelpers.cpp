/*
 * Reads and writes the charge forms' shared numbers and prices, by plain query or stored
 * procedure, trimming each key before binding it. It covers the slip counter, checks for slip and
 * credit memo numbers already on a posted line, per-exam quantity limits, credit memo print lines,
 * doctors' fees and rate classes. No function catches a database error. An empty result gets a
 * fixed answer instead: nothing, 1, 0, false or "".
 */
#include "foundation/charges/ChargeHelpers.h"
#include "foundation/MainWindowHooks.h"
#include "foundation/SharedConnection.h"
#include "foundation/checks/Lookups.h"
#include "foundation/settings/Parameters.h"
#include "platform/db/Command.h"
#include "platform/db/Connection.h"

namespace {

// Every read here goes through the shared connection, except the IsChargeSlipNoUsed overload that
// is given its own connection.
db::Recordset query(const QString &sql, const QVariantList &params)
{
    return SharedConnection().Query(sql, params);
}

// `table` and `key` are the catalogue's own names, never typed text.
double maxQuantity(const char *table, const char *key, const QString &examCode)
{
    // The exam's MaxQty counts only when both flags are 1 (Null counts as 0); otherwise one order
    // takes a single unit.
    const db::Recordset rs = query(QStringLiteral("SELECT CASE WHEN ISNULL(Isprocedure, 0) = 1 AND ISNULL(Openquantity, 0) = 1 "
                                                  "THEN ISNULL(MaxQty, 1) ELSE 1 END AS MaxQty FROM BUILD_FILE.%1 WHERE %2 = ?")
                                       .arg(QLatin1String(table), QLatin1String(key)),
                                   {examCode.trimmed()});
    // A code with no catalogue row still gets 1.
    return rs.IsEOF() ? 1.0 : rs["MaxQty"].toDouble();
}

// Money as the price cells take it: a blank in place of the sign, no trailing zeros.
QString signedPlain(db::Money m)
{
    // Worked example: -1250 centavos gives a = 1250, then "12", then "12.50", then "12.5" after
    // the chop, then "-12.5"; 25000 gives " 250"; 1205 gives " 12.05".
    const qint64 c = m.centavos();
    const qint64 a = c < 0 ? -c : c;
    QString text = QString::number(a / 100);
    // Whole amounts get no decimal part at all.
    if (const qint64 cents = a % 100) {
        text += QStringLiteral(".%1").arg(cents, 2, 10, QLatin1Char('0'));
        // Only a single trailing zero can occur here, from a tens-only cents value such as 50.
        if (text.endsWith(u'0'))
            text.chop(1);
    }
    return QChar(c < 0 ? u'-' : u' ') + text;
}

} // namespace

std::optional<QString> ReadNextChargeSlipNumber()
{
    const db::Recordset rs = query(QStringLiteral("SELECT ChargeSlip FROM STATION.tbNURChargeSlip"), {});
    // A Null counter is treated like a missing row.
    if (rs.IsEOF() || rs["ChargeSlip"].isNull())
        return std::nullopt;
    return rs["ChargeSlip"].text().trimmed();
}

void ShowNextChargeSlipNo()
{
    const std::optional<QString> next = ReadNextChargeSlipNumber();
    // Nothing is shown when there is no number or no hook has been registered.
    if (next && mainWindowHooks().showNextChargeSlip)
        mainWindowHooks().showNextChargeSlip(*next);
}

bool IsChargeSlipNoUsed(const QString &slipNo)
{
    return IsChargeSlipNoUsed(SharedConnection(), slipNo);
}

bool IsChargeSlipNoUsed(db::Connection &c, const QString &slipNo)
{
    // All tables are searched in one UNION ALL statement; a row in any of them makes the number
    // used.
    QStringList selects = {QStringLiteral("SELECT RefNum FROM BILLING.tbBillDailyBill WHERE RefNum = ?"),
                           QStringLiteral("SELECT RefNum FROM BILLING.tbBillOPDailyOut WHERE RefNum = ?")};
    if (gParameters().FifteenCSlipFormat())
        selects << QStringLiteral("SELECT RefNum FROM BILLING.tbCashAssessment WHERE RefNum = ?");
    selects << QStringLiteral("SELECT RefNum FROM INVENTORY.tbInvStockcard WHERE RefNum = ?");
    const QString slip = slipNo.trimmed();
    QVariantList params;
    // Each SELECT has its own placeholder, so the slip is bound once per SELECT. The count follows
    // whether the cash assessment table was added.
    for (qsizetype i = 0; i < selects.size(); ++i)
        params << slip;
    return !c.Query(selects.join(QStringLiteral(" UNION ALL ")), params).IsEOF();
}

double GetLabExamMaxQty(const QString &examCode)
{
    return maxQuantity("tbCoLabExam", "LabExamID", examCode);
}

double GetXrayExamMaxQty(const QString &examCode)
{
    return maxQuantity("tbCoXrayExam", "XrayExamID", examCode);
}

double GetUltrasoundExamMaxQty(const QString &examCode)
{
    return maxQuantity("tbCoUltraExam", "UltraExamID", examCode);
}

void EraseCreditMemo(const QString &userId, const QString &idNum, const QString &refNum)
{
    using T = db::Command::Type;
    // Parameters go by name with their declared sizes; the stored procedure does the erasing.
    db::Command(SharedConnection(), QStringLiteral("Inventory.dbo.Pharma_EraseCM"))
        .append(QStringLiteral("@strID"), T::VarChar, 10, userId)
        .append(QStringLiteral("@strIdNum"), T::VarChar, 10, idNum)
        .append(QStringLiteral("@strRefNum"), T::VarChar, 10, refNum)
        .Execute();
}

void AppendCreditMemoLine(const QString &userId, const QString &refNum, const QString &description, double quantity,
                          db::Money amount, const QString &chargeSlip, qint16 qtyIssued, const QString &idNum)
{
    using T = db::Command::Type;
    // Only the description is cut to its parameter size here. The amount goes as its text form,
    // and the issued quantity is widened to int.
    db::Command(SharedConnection(), QStringLiteral("Inventory.dbo.Pharma_AppendCM"))
        .append(QStringLiteral("@strUserID"), T::VarChar, 10, userId)
        .append(QStringLiteral("@strRefNum"), T::VarChar, 10, refNum)
        .append(QStringLiteral("@strDescription"), T::VarChar, 90, description.left(90))
        .append(QStringLiteral("@intQuantity"), T::Double, 0, quantity)
        .append(QStringLiteral("@monQuantity"), T::Money, 0, amount.toString())
        .append(QStringLiteral("@strChargeSlip"), T::VarChar, 10, chargeSlip)
        .append(QStringLiteral("@intQtyIssued"), T::Int, 0, int(qtyIssued))
        .append(QStringLiteral("@strIdNum"), T::VarChar, 10, idNum)
        .Execute();
}

bool IsCreditMemoNoUsed(const QString &creditMemoNo)
{
    // Every matching stock card line is counted; one is enough to call the number used.
    return query(QStringLiteral("SELECT IdNum FROM INVENTORY.tbInvStockcard WHERE CreditMemoNum = ?"), {creditMemoNo.trimmed()})
               .RecordCount()
           > 0;
}

db::Money GetDoctorRate(const QString &doctorCode, const QString &rateClass)
{
    const db::Recordset rs = SharedConnection().Call(QStringLiteral("STATION.sp_Nurse_Get_Doctors_Rate"),
                                                     {doctorCode.trimmed(), rateClass.trimmed()});
    // A missing row or a Null amount both give a default Money.
    return rs.IsEOF() || rs["Amount"].isNull() ? db::Money() : rs["Amount"].toMoney();
}

bool HasDoctorFee(const QString &doctorCode)
{
    // Only existence matters, hence LIMIT 1; inactive fees and zero amounts do not count.
    return !query(QStringLiteral("SELECT 1 AS Found FROM BUILD_FILE.tbCoDoctorBill WHERE DoctorID = ? AND Status = 1 AND Amount > 0 "
                                 "LIMIT 1"),
                  {doctorCode.trimmed()})
                .IsEOF();
}

QString GetOPDClassification(const QString &idNum)
{
    const db::Recordset rs = SharedConnection().Call(QStringLiteral("PATIENT_DATA.sp_Get_OPD_Classification"), {idNum.trimmed()});
    return rs.IsEOF() ? QString() : rs["RateType"].text();
}

QString GetPatientRateClass(const QString &idNum, const QString &patientType, const QString &roomId)
{
    const db::Recordset rs = SharedConnection().Call(QStringLiteral("STATION.sp_Nurse_Get_PatientType"),
                                                     {idNum.trimmed(), patientType.trimmed()});
    // isSpecial 1 or 9 gives "F"; 0 with patient type exactly "O" (untrimmed) gives "A". Anything
    // else falls through to the room's class, including 0 for type "I", a Null, or no row.
    if (!rs.IsEOF() && !rs["isSpecial"].isNull()) {
        const qint32 special = rs["isSpecial"].toInt32();
        if (special == 1 || special == 9)
            return QStringLiteral("F");
        if (special == 0 && patientType == QLatin1String("O"))
            return QStringLiteral("A");
    }
    return GetRoomClass(roomId);
}

std::optional<QString> GetPackageRate(const QString &packageCode, const QString &rateClass)
{
    // The class names a column ("Rate" plus the letter), so only exact A to E after trimming are
    // accepted. This keeps the lookup among RateA to RateE.
    static const QStringList classes = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                                        QStringLiteral("E")};
    const QString cls = rateClass.trimmed();
    if (!classes.contains(cls))
        return std::nullopt;
    const db::Recordset rs = query(QStringLiteral("SELECT * FROM INVENTORY.tbInvPackage WHERE PackageID = ?"), {packageCode.trimmed()});
    if (rs.IsEOF())
        return std::nullopt;
    // For example, class "C" reads column RateC.
    const db::Field price = rs[QStringLiteral("Rate") + cls];
    if (price.isNull())
        return std::nullopt;
    return signedPlain(price.toMoney());
}
