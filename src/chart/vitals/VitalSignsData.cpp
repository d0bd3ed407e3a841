#include "chart/vitals/VitalSignsData.h"
#include "chart/requests/NurseActivityData.h"
#include "foundation/SharedConnection.h"
#include "foundation/admission/AdmissionGate.h"
#include "foundation/StationLog.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/ui/Units.h"

QString VitalSignsDateText(const QDateTime &taken)
{
    return ui::formatDate(taken, QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM"));
}

db::Recordset ReadVitalSigns(const QString &idNum)
{
    return ReadNurseRequests(idNum, QStringLiteral("4"));
}

void SaveNewVitalSigns(const VitalSignsEntry &e, const QString &userId)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    const db::AdmissionLock lock = AdmissionGate::take(c, e.admission, Act::VitalSigns);
    const QString done = QStringLiteral("DONE");
    c.Call(lock, QStringLiteral("STATION.Nurse_UpdateVitalSigns"),
           {lock.idNum(), VitalSignsDateText(e.taken), e.bloodPressure, e.temperature, e.pulseRate, e.respiratoryRate, userId,
            e.o2Sat, e.protocolName, e.protocolCode, done, QString()});
    c.Call(lock, QStringLiteral("STATION.sp_Update_MarkerForMonitor"),
           {lock.idNum(), e.bloodPressure, e.temperature, e.pulseRate, e.respiratoryRate, userId, e.protocolName, e.protocolCode, done});
    t.commit();
}

namespace {

int updateVitalSigns(db::Connection &c, const db::AdmissionLock &lock, const QString &transNum, const VitalSignsEntry &e,
                     const QString &userId)
{
    return c.Execute(
        QStringLiteral("UPDATE STATION.tbNurseVitalSigns SET TRANSDATE = ?, BP = ?, TEMPERATURE = ?, PULSERATE = ?, RESPRATE = ?, "
                       "NInitial = ?, O2Sat = ?, Protocol = ?, ProcItemID = ? WHERE TransNum = ? AND IDNum = ?"),
        {e.taken, e.bloodPressure, e.temperature, e.pulseRate, e.respiratoryRate, userId, e.o2Sat, e.protocolName,
         e.protocolCode, transNum, lock.idNum()});
}

VitalSignsEntry storedVitalSigns(const db::Recordset &rs)
{
    VitalSignsEntry v;
    v.taken = rs["TRANSDATE"].toDateTime();
    v.bloodPressure = rs["BP"].text().trimmed();
    v.temperature = rs["TEMPERATURE"].text().trimmed();
    v.pulseRate = rs["PULSERATE"].text().trimmed();
    v.respiratoryRate = rs["RESPRATE"].text().trimmed();
    v.o2Sat = rs["O2Sat"].text().trimmed();
    return v;
}

// The list shows a record to the second; a shown time that did not parse is not compared.
bool sameVitalSigns(const VitalSignsEntry &stored, const VitalSignsEntry &shown)
{
    const auto second = [](const QDateTime &t) { return VitalSignsDateText(t); };
    return stored.bloodPressure == shown.bloodPressure.trimmed() && stored.temperature == shown.temperature.trimmed()
           && stored.pulseRate == shown.pulseRate.trimmed() && stored.respiratoryRate == shown.respiratoryRate.trimmed()
           && stored.o2Sat == shown.o2Sat.trimmed() && (!shown.taken.isValid() || second(stored.taken) == second(shown.taken));
}

void deleteVitalSigns(db::Connection &c, const db::AdmissionLock &lock, const QString &transNum)
{
    c.Execute(QStringLiteral("DELETE FROM STATION.tbNurseVitalSigns WHERE TransNum = ? AND IDNum = ?"), {transNum, lock.idNum()});
}

} // namespace

bool SaveVitalSignsChange(const QString &transNum, const VitalSignsEntry &shown, const VitalSignsEntry &e, const QString &userId,
                          const QString &stationId)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    const db::AdmissionLock lock = AdmissionGate::take(c, e.admission, Act::VitalSigns);
    // under the lock: a change elsewhere takes the same lock first
    const db::Recordset now = c.Query(QStringLiteral("SELECT TRANSDATE, BP, TEMPERATURE, PULSERATE, RESPRATE, O2Sat, NInitial "
                                                     "FROM STATION.tbNurseVitalSigns WHERE TransNum = ? AND IDNum = ?"),
                                      {transNum, lock.idNum()});
    if (now.IsEOF())
        return false;
    const VitalSignsEntry stored = storedVitalSigns(now);
    if (!sameVitalSigns(stored, shown))
        throw db::DbError(db::DbError::Refused,
                          QStringLiteral("The vital signs of %1 were changed at another station since they were shown: they are now "
                                         "taken %2, BP %3, temperature %4, pulse %5, respiration %6, O2 saturation %7 (by %8). "
                                         "The vital signs were not saved.")
                              .arg(lock.baby(), VitalSignsDateText(stored.taken), stored.bloodPressure, stored.temperature,
                                   stored.pulseRate, stored.respiratoryRate, stored.o2Sat, now["NInitial"].text().trimmed()));
    if (updateVitalSigns(c, lock, transNum, e, userId) == 0)
        return false; // the guard rolls back
    const QStringList parts = {transNum, VitalSignsDateText(e.taken), e.bloodPressure, e.temperature, e.pulseRate,
                               e.respiratoryRate, e.o2Sat, e.protocolName, e.protocolCode};
    SaveStationLogOrThrow(lock.idNum(), QStringLiteral("UPDATE VITAL SIGNS: ") + parts.join(u';'), userId, stationId);
    t.commit();
    return true;
}

void DeleteVitalSigns(const QString &transNum, const Admission &admission, const QString &userId, const QString &stationId)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    const db::AdmissionLock lock = AdmissionGate::take(c, admission, Act::VitalSigns);
    deleteVitalSigns(c, lock, transNum);
    SaveStationLogOrThrow(lock.idNum(), QStringLiteral("DELETE VITAL SIGNS: ") + transNum, userId, stationId);
    t.commit();
}

bool IsVitalSignsAuthor(const QString &transNum, const QString &idNum, const QString &userId)
{
    try {
        return !SharedConnection()
                    .Query(QStringLiteral("SELECT 1 AS Found FROM STATION.tbNurseVitalSigns WHERE TransNum = ? AND IDNum = ? "
                                          "AND NInitial = ?"),
                           {transNum, idNum, userId})
                    .IsEOF();
    } catch (const db::DbError &) {
        return false;
    }
}
