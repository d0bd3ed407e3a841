/*
 * Writes one batch of exam orders for an admission inside a single transaction, and provides two
 * read-only checks the chart uses before ordering. WriteExamOrders takes the admission through the
 * gate and reads the server clock once, so every request and work row carries the same time. It
 * then empties the user's work rows for this host and sends one request per line, adding lab work
 * rows and bypass notes where a line needs them. Direct charging runs only after all lines, keyed
 * on the set of departments the batch touched, and the commit comes last, so any throw skips it.
 */
#include "chart/orders/ExamOrderData.h"
#include "foundation/admission/AdmissionGate.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/values/Money.h"
#include "platform/db/values/Quantity.h"

#include <QSet>

namespace {

// Appended to the supervisor's remarks in each bill-adjustment note; the leading space separates
// it from those remarks.
const QString kBypassNote = QStringLiteral(" Note: By pass Cash Basis Condition For STAT Request.");

// AMOUNT as the request carries it: Null when the exam has no price.
QVariant requestAmount(const ExamOrderRow &o)
{
    // A blank amount gives a null QVariant. A non-numeric amount throws, which abandons the whole
    // batch before the commit.
    const QString text = o.amount.trimmed();
    if (text.isEmpty())
        return {};
    bool ok = false;
    const db::Money m = db::Money::parse(text, &ok);
    if (!ok)
        throw db::DbError(db::DbError::Conversion,
                          QStringLiteral("The amount \"%1\" of %2 is not a number.").arg(text, o.description.trimmed()));
    return m.toString();
}

// The note's amount: the number the AMOUNT starts with, 0 when none.
QString noteAmount(const ExamOrderRow &o)
{
    // Quantity hundredths map directly to centavos, so the two-decimal value carries over. Unlike
    // requestAmount, this result is never null.
    return db::Money::fromCentavos(db::Quantity::read(o.amount.trimmed()).hundredths()).toString();
}

// A "1"/"0" cell as a number; empty is 0.
int flag(const QString &cell)
{
    // QString::toInt yields 0 for text that is not a number as well, so "x" also counts as 0.
    return cell.trimmed().toInt();
}

// Arguments are positional for the procedure: 27 values, plus the schedule as a 28th only when
// `sendSchedule` is set. The quantity goes as hundredths over 100, so 150 hundredths is sent as
// 1.5.
QVariantList requestArgs(const db::AdmissionLock &lock, const ExamOrderBatch &b, const ExamOrderRow &o, const QDateTime &now)
{
    QVariantList a{lock.hospNum(), lock.idNum(), QStringLiteral("I"), o.code.trimmed(), requestAmount(o),
                   double(db::Quantity::read(o.quantity.trimmed()).hundredths()) / 100.0, QStringLiteral(" "),
                   o.section.trimmed(), now, o.department.trimmed(), b.doctorCode, QStringLiteral(" "), b.userId,
                   o.remarks.trimmed(), o.description.trimmed(), b.stationCode, o.stat.trimmed(), QStringLiteral("0"),
                   o.specimen.trimmed(), b.transplantId.trimmed(), b.dialysisId.trimmed(), flag(o.amPickUp), b.doctorName,
                   flag(o.portable), o.reason.trimmed(), o.requestingDoctor.trimmed(), QString()};
    // An invalid schedule is still sent as a null argument, keeping the count at 28 whenever
    // `sendSchedule` is on.
    if (b.sendSchedule)
        a << (b.schedule.isValid() ? QVariant(b.schedule) : QVariant());
    return a;
}

// The user's work rows of this workstation, emptied for the save that follows under `lock`.
void clearWorkRows(db::Connection &c, const db::AdmissionLock &lock, const QString &user)
{
    // The lock must be held on this same connection before the deletes. This ties the emptying of
    // rows to the batch's transaction.
    lock.requireHeldOn(c);
    // HOST_NAME() limits the delete to this workstation, so the same user's work rows on other
    // hosts stay. The user value is bound, not spliced into the statement.
    for (const char *table : {"STATION.tbNurse_StatRequest", "STATION.tbNurse_DepartmentCharging"})
        c.Execute(QStringLiteral("DELETE FROM %1 WHERE UserID = ? AND HostName = HOST_NAME()").arg(QLatin1String(table)), {user});
}

} // namespace

ExamOrderResult WriteExamOrders(db::Connection &c, const ExamOrderBatch &b)
{
    ExamOrderResult result;
    const QString user = b.userId.trimmed();
    // Opened before the gate, so the lock and every write below share one transaction.
    db::Transaction t(c);
    const db::AdmissionLock lock = AdmissionGate::take(c, b.admission, Act::ExamRequest);
    const QString &id = lock.idNum();
    // Read once and reused as the request time, the stat row time and the PrintToWard date, and
    // also returned to the caller.
    result.serverDate = c.Query(QStringLiteral("SELECT GETDATE() AS Tdate"))["Tdate"].toDateTime();
    clearWorkRows(c, lock, user);

    QSet<QString> departments;
    for (const ExamOrderLine &line : b.lines) {
        const ExamOrderRow &o = line.order;
        const QString dept = o.department.trimmed();
        // The request number from the procedure's result is kept per line; the bypass note below
        // reuses it to tie itself to this request.
        const QString number = c.Call(lock, QStringLiteral("STATION.Nurse_AppendNurseLogBook"), requestArgs(lock, b, o, result.serverDate))["RequestNum"].text();
        result.requestNums << number;
        departments.insert(dept);
        // Only lines whose trimmed department is exactly "LB" get a stat-request work row.
        if (dept == QLatin1String("LB"))
            c.Call(QStringLiteral("STATION.sp_Nurse_SaveStatRequest"), {o.code.trimmed(), o.specimen.trimmed(), o.section.trimmed(), user,
                                                                       o.stat.trimmed(), b.stationCode, result.serverDate});
        // Only lines that carry a supervisor get a note, so orders added outside the STAT bypass
        // are never noted as bypassed.
        if (!line.supervisorId.trimmed().isEmpty())
            c.Call(lock, QStringLiteral("Station.sp_Nurse_Append_tbBillAdjustInfo"),
                   {id, dept, o.code.trimmed(), noteAmount(o), line.supervisorId.trimmed(), 1, number,
                    line.bypassRemarks.trimmed() + kBypassNote});
    }
    result.laboratory = departments.contains(QStringLiteral("LB"));

    // Runs only when lab charging is enabled and at least one line went to "LB".
    if (b.charging.laboratory && result.laboratory) {
        result.labCharged = true;
        // The first lookup, with an empty request number, gives the batch's first laboratory
        // request. That number is then passed with "X" after charging to fetch the reference
        // number. An empty result leaves either field empty.
        const db::Recordset first = c.Call(QStringLiteral("STATION.sp_Nurse_Get_RequestNum_ReferenceNum"), {id, user, QString(), QString()});
        if (!first.IsEOF())
            result.requestNum = first["RequestNum"].text();
        c.Call(QStringLiteral("STATION.spNurse_PrintToWard"), {result.serverDate, b.stationCode});
        c.Call(lock, QStringLiteral("LABORATORY.Lab_NurseCharging2"), {id});
        const db::Recordset ref = c.Call(QStringLiteral("STATION.sp_Nurse_Get_RequestNum_ReferenceNum"),
                                         {id, user, result.requestNum, QStringLiteral("X")});
        if (!ref.IsEOF())
            result.referenceNum = ref["ReferenceNum"].text();
    }
    const struct {
        bool on;
        const char *dept, *procedure;
    } others[] = {{b.charging.xray, "XR", "STATION.sp_Nurse_Save_XRCharging"},
                  {b.charging.ultrasound, "US", "STATION.sp_Nurse_Save_USCharging"},
                  {b.charging.ct, "CT", "STATION.sp_Nurse_Save_CTCharging"},
                  {b.charging.heartStation, "HS", "STATION.sp_Nurse_Save_HSCharging"}};
    // Each department is charged only when it is enabled and the batch has a line in it. For
    // example, X-ray enabled with no "XR" line is skipped.
    for (const auto &d : others)
        if (d.on && departments.contains(QLatin1String(d.dept)))
            c.Call(lock, QLatin1String(d.procedure), {id, user});
    t.commit();
    return result;
}

std::optional<RoomChange> CheckPatientRoomChange(db::Connection &c, const QString &idNum, const QString &hospNum, const QString &room)
{
    // Any returned row means the patient has moved; an empty result means the patient is still in
    // `room`.
    const db::Recordset rs = c.Call(QStringLiteral("STATION.Nurse_CheckPatientRoom"), {idNum, hospNum, room});
    if (rs.IsEOF())
        return std::nullopt;
    return RoomChange{rs["RoomID"].text(), rs["StationID"].text()};
}

bool HasAdmittingDiagnosis(db::Connection &c, const QString &idNum)
{
    const db::Recordset rs = c.Query(QStringLiteral("SELECT ADMDiagnosis FROM PATIENT_DATA.tbPatientHistory WHERE IDNum = ?"), {idNum.trimmed()});
    // Returns false for a missing history row, a null diagnosis or an empty text.
    return !rs.IsEOF() && !rs["ADMDiagnosis"].isNull() && !rs["ADMDiagnosis"].text().isEmpty();
}
