/*
 * Writes one save of a pharmacy or supply entry window as nurse log-book requests in a single
 * transaction on the shared connection. SaveRequests opens the transaction and takes the admission
 * lock through the gate. For each row it calls the append procedure, then the dosage updates and,
 * under the STAT bypass, the bill-adjustment note, each keyed by the request number the append
 * answered. Cells arrive as text and are turned into numbers and money here, unless the save asks
 * for them as typed. Only the final commit keeps the work.
 */
#include "requests/pharmacy/PharmacySaveData.h"
#include "foundation/SharedConnection.h"
#include "foundation/admission/AdmissionGate.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/values/Quantity.h"

namespace pharmacy {

namespace {

const QString kAppendRequest = QStringLiteral("STATION.Nurse_AppendNurseLogBook");
const QString kBillAdjust = QStringLiteral("Station.sp_Nurse_Append_tbBillAdjustInfo");

// The number a cell starts with ("126", "31.5", ".5"); 0 when it starts with none.
db::Quantity number(const QString &cell)
{
    return db::Quantity::read(cell.trimmed());
}

db::Money money(const QString &cell)
{
    // The quantity's hundredths are taken as centavos, e.g. a cell "31.5" gives 3150, that is
    // 31.50.
    return db::Money::fromCentavos(number(cell).hundredths());
}

QString appendRequest(db::Connection &c, const db::AdmissionLock &lock, const RequestSave &s, const RequestRow &r)
{
    // The list is passed in the procedure's parameter order, so an entry cannot be added, dropped
    // or moved without the procedure matching it.
    const QVariantList args{
        lock.hospNum(),
        lock.idNum(),
        s.patientType,
        r.code,
        s.typedNumbers ? r.amount : money(r.amount).toString(),
        s.typedNumbers ? r.quantity : number(r.quantity).toString(),
        r.frequency,
        QStringLiteral(" "),
        s.requested,
        s.revenue,
        s.doctorCode,
        QStringLiteral(" "),
        s.userId,
        r.remarks,
        r.description,
        s.stationCode,
        r.stat,
        r.generic.trimmed(),
        QStringLiteral("0"),
        QStringLiteral("0"),
        QStringLiteral("0"),
        0,
        s.doctorName,
    };
    const db::Recordset rs = c.Call(lock, kAppendRequest, args);
    // A missing row and a blank number both end the save, because the dosage update and bill note
    // that follow find the request by this number.
    const QString number = rs.IsEOF() ? QString() : rs["RequestNum"].text().trimmed();
    if (number.isEmpty())
        throw db::DbError(db::DbError::General, QStringLiteral("No request number was given for ") + r.description.trimmed() + u'.');
    return number;
}

// Both copies of the request carry the dosage; a copy not found means the request is not
// where it was just written, and the save must not go on without it.
void storeDosage(db::Connection &c, const db::AdmissionLock &lock, const RequestRow &r, const QString &requestNum)
{
    const QVariantList args{*r.dosage, requestNum, lock.idNum(), r.code.trimmed()};
    // Each table is updated and checked on its own, and args serves both because the statements
    // share their four placeholders.
    for (const char *table : {"STATION.tbNurseCommunicationFile", "STATION.tbNurseLogBook"}) {
        const int n = c.Execute(QStringLiteral("UPDATE %1 SET Frequency = ? WHERE RequestNum = ? AND IDNum = ? AND ItemID = ?")
                                    .arg(QLatin1String(table)),
                                args);
        if (n == 0)
            throw db::DbError(db::DbError::General, QStringLiteral("The dosage of ") + r.description.trimmed()
                                                        + QStringLiteral(" could not be stored: request ") + requestNum
                                                        + QStringLiteral(" was not found."));
    }
}

void appendBillAdjustNote(db::Connection &c, const db::AdmissionLock &lock, const RequestSave &s, const RequestRow &r,
                          const QString &requestNum)
{
    // The note sends amount and quantity as numbers even when the request itself was sent as
    // typed.
    c.Call(lock, kBillAdjust, {lock.idNum(), s.revenue, r.code.trimmed(), money(r.amount).toString(), s.supervisorId.trimmed(),
                         number(r.quantity).toString(), requestNum,
                         s.validationRemarks.trimmed() + QStringLiteral(" Note: By pass Cash Basis Condition For STAT Request.")});
}

} // namespace

SavedRequests SaveRequests(const RequestSave &save)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    // Revenue "CS", trimmed, takes the gate as a supply request; any other revenue as a pharmacy
    // request.
    const Act act = save.revenue.trimmed() == QLatin1String("CS") ? Act::SupplyRequest : Act::PharmacyRequest;
    const db::AdmissionLock lock = AdmissionGate::take(c, save.admission, act);
    // The room comes from the lock read when the gate was taken, not from the chart the window
    // holds.
    SavedRequests saved{{}, lock.room()};
    for (const RequestRow &r : save.rows) {
        const QString requestNum = appendRequest(c, lock, save, r);
        if (r.dosage)
            storeDosage(c, lock, r, requestNum);
        if (save.statBypass)
            appendBillAdjustNote(c, lock, save, r, requestNum);
        saved.numbers << requestNum;
    }
    t.commit();
    return saved;
}

} // namespace pharmacy
