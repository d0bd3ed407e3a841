/*
 * Holds the discharge's database reads and writes. Small readers on the shared connection fetch
 * the stored reasons, the transfer hospital, the discharge order status and pending requests.
 * SaveChartDischarge opens a transaction and takes the admission lock through the gate. It refuses
 * a second discharge or an order other than Billing's processed one, then WriteChartDischarge
 * writes. The component's discharge, maintained-room close and reasons are written in that order,
 * and the commit comes only after all succeed. Every write passes the lock's IDNum, so all rows
 * touched belong to the admission held.
 */
#include "discharge/DischargeData.h"
#include "components/search/PatientSearch.h"
#include "foundation/state/Components.h"
#include "foundation/Globals.h"
#include "foundation/SharedConnection.h"
#include "foundation/StationLog.h"
#include "foundation/admission/AdmissionGate.h"
#include "foundation/state/chart/CurrentChart.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <QLocale>

namespace {

// Runs `sql` with the trimmed value as its one parameter and returns the named column's text from
// the first row, or "" when no row came back.
QString firstText(const QString &sql, const QString &value, const char *column)
{
    const db::Recordset rs = SharedConnection().Query(sql, {value.trimmed()});
    return rs.IsEOF() ? QString() : rs[QLatin1String(column)].text();
}

void saveTransferDetails(db::Connection &c, const db::AdmissionLock &lock, const QString &reason, const QString &transferTo)
{
    // HospID comes from an exact-name lookup, so a typed name with no master row stores "" there
    // while ReferredTo keeps the text as typed.
    c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET ReasonReferredTo = ?, ReferredTo = ?, HospID = ? WHERE IDNum = ?"),
              {reason.trimmed(), transferTo, GetHospitalID(transferTo), lock.idNum()});
}

void saveHamaReason(db::Connection &c, const db::AdmissionLock &lock, const QString &reason)
{
    c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatientHistory SET HAMAReason = ? WHERE IDNum = ?"), {reason.trimmed(), lock.idNum()});
}

} // namespace

void SaveDischargeReasons(db::Connection &c, const db::AdmissionLock &lock, const DischargeEntry &e)
{
    // Both reason columns are always written. For example, disposition "2" fills the transfer
    // reason and hospital and blanks HAMAReason. Disposition "1" blanks both, so reasons left by
    // an earlier disposition are cleared.
    const bool transferred = e.dispositionCode == QLatin1String("2");
    const bool hama = e.dispositionCode == QLatin1String("5");
    saveTransferDetails(c, lock, transferred ? e.reason : QString(), transferred ? e.transferTo : QString());
    saveHamaReason(c, lock, hama ? e.reason : QString());
}

Admission ChartAdmissionOr(const components::AdmissionRecord &read)
{
    // The match is on the trimmed IDNumber. Only then does the chart's own admission win over the
    // record the window read.
    return gCurrentChart.admission.idNum == read.IDNumber.trimmed() ? gCurrentChart.admission : AdmissionOf(read);
}

QString GetHAMAReason(const QString &idNum)
{
    return firstText(QStringLiteral("SELECT ISNULL(HAMAReason, '') AS HAMAReason FROM PATIENT_DATA.tbPatientHistory WHERE IDNum = ?"),
                     idNum, "HAMAReason");
}

QString GetTransferReason(const QString &idNum)
{
    return firstText(QStringLiteral("SELECT ISNULL(ReasonReferredTo, '') AS ReasonReferredTo FROM PATIENT_DATA.tbPatient WHERE IDNum = ?"),
                     idNum, "ReasonReferredTo");
}

QString GetTransferredTo(const QString &idNum)
{
    // When HospID finds no master hospital, ISNULL falls back to the ReferredTo text as entered.
    return firstText(QStringLiteral("SELECT ISNULL(H.HospitalName, P.ReferredTo) AS TransferredTo FROM PATIENT_DATA.tbPatient P "
                                    "LEFT JOIN BUILD_FILE.tbcoHospital H ON H.HospitalID = P.HospID WHERE P.IDNum = ?"),
                     idNum, "TransferredTo");
}

QString GetHospitalID(const QString &hospitalName)
{
    // When a name repeats in the master, the ORDER BY makes the first row, the lowest HospitalID,
    // the one returned.
    return firstText(QStringLiteral("SELECT HospitalID FROM BUILD_FILE.tbcoHospital WHERE HospitalName = ? ORDER BY HospitalID"),
                     hospitalName, "HospitalID");
}

std::optional<QString> DischargeOrderStatus(const QString &idNum)
{
    // Only the first row the procedure returns is read, and its status is trimmed.
    const db::Recordset rs = SharedConnection().Call(QStringLiteral("STATION.Nurse_CheckDischargeNotice"), {idNum});
    if (rs.IsEOF())
        return std::nullopt;
    return rs["RecordStatus"].text().trimmed();
}

int PendingRequestCount(const QString &idNum)
{
    // The count is the number of rows the procedure returns.
    return int(SharedConnection().Call(QStringLiteral("STATION.List_PendingRequest"), {idNum}).rows().size());
}

void RefuseSecondDischarge(const db::AdmissionLock &lock)
{
    // An invalid discharge time on the lock means she is still admitted, so nothing is thrown.
    const QDateTime &at = lock.discharged();
    if (!at.isValid())
        return;
    // The C locale keeps the digits fixed. A discharge today shows as "hh:mm", and any other day
    // adds the date as "MM/dd/yyyy hh:mm".
    const QString when = QLocale::c().toString(at, at.date() == QDate::currentDate() ? QStringLiteral("hh:mm")
                                                                                      : QStringLiteral("MM/dd/yyyy hh:mm"));
    throw AdmissionChangedSince({AdmissionChange::Discharged, lock.baby() + QStringLiteral(" was discharged at ") + when + u'.'},
                                std::nullopt, QStringLiteral("The discharge was not saved."));
}

void RequireProcessedOrder(db::Connection &c, const db::AdmissionLock &lock)
{
    // The status is read again on the transaction's connection under the lock, so it reflects the
    // order at save time rather than when the window checked it.
    const db::Recordset rs = c.Call(QStringLiteral("STATION.Nurse_CheckDischargeNotice"), {lock.idNum()});
    const QString status = rs.IsEOF() ? QString() : rs["RecordStatus"].text().trimmed();
    if (status == u"P")
        return;
    const QString order = QStringLiteral("The discharge order of ") + lock.baby();
    // An empty status means no order, "R" means revoked, and any other value that is not "P" is
    // reported as not processed.
    const QString now = status.isEmpty() ? lock.baby() + QStringLiteral(" has no discharge order now.")
                        : status == u"R" ? order + QStringLiteral(" was revoked.")
                                         : order + QStringLiteral(" is not processed by Billing now.");
    throw db::DbError(db::DbError::Refused, now + QStringLiteral(" The discharge was not saved."));
}

bool WriteChartDischarge(db::Connection &c, const db::AdmissionLock &lock, const DischargeEntry &e)
{
    if (!patientSearch().Admission.DischargePatient(lock, e.dischargeDate, e.resultCode, e.dispositionCode, e.userId, e.doctorCode))
        return false;
    // The maintained room is updated with 'D' only when the check procedure returns a row. The
    // update call carries the lock.
    if (!c.Call(QStringLiteral("STATION.sp_Nurse_Check_Maintained_Room"), {lock.idNum()}).IsEOF())
        c.Call(lock, QStringLiteral("STATION.sp_Nurse_Update_Maintained_Room"), {lock.idNum(), e.userId, QStringLiteral("D")});
    // Reasons are written last, only after the component accepted the discharge.
    SaveDischargeReasons(c, lock, e);
    return true;
}

bool SaveChartDischarge(const DischargeEntry &e)
{
    db::Connection &c = SharedConnection();
    // Until commit() runs, the transaction is not kept; an exception or an early return leaves it
    // uncommitted.
    db::Transaction t(c);
    const db::AdmissionLock lock = AdmissionGate::take(c, e.admission, Act::DeskDischarge);
    // Both checks throw before any write, so a refusal leaves the transaction empty.
    RefuseSecondDischarge(lock);
    RequireProcessedOrder(c, lock);
    if (!WriteChartDischarge(c, lock, e))
        return false; // the guard rolls back
    t.commit();
    return true;
}

void SaveOneDayOverrideLog(const QString &idNum, bool allowed, const QString &userId, const QString &stationId)
{
    // The audit text ends in ALLOWED or DENIED after a fixed prefix. A failed write throws through
    // SaveStationLogOrThrow.
    SaveStationLogOrThrow(idNum,
                          QStringLiteral("ALLOW DISCHARGE PHIC PATIENT LESS THAN ONE DAY STAY: ") +
                              (allowed ? QStringLiteral("ALLOWED") : QStringLiteral("DENIED")),
                          userId, stationId);
}
