#include "chart/vitals/VitalSignsData.h"
#include "chart/requests/NurseActivityData.h"
#include "foundation/SharedConnection.h"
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
    const QString done = QStringLiteral("DONE");
    c.Call(QStringLiteral("STATION.Nurse_UpdateVitalSigns"),
           {e.idNum, VitalSignsDateText(e.taken), e.bloodPressure, e.temperature, e.pulseRate, e.respiratoryRate, userId,
            e.o2Sat, e.protocolName, e.protocolCode, done, QString()});
    c.Call(QStringLiteral("STATION.sp_Update_MarkerForMonitor"),
           {e.idNum, e.bloodPressure, e.temperature, e.pulseRate, e.respiratoryRate, userId, e.protocolName, e.protocolCode, done});
    t.commit();
}

bool SaveVitalSignsChange(const QString &transNum, const VitalSignsEntry &e, const QString &userId, const QString &stationId)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    const int changed = c.Execute(
        QStringLiteral("UPDATE STATION.tbNurseVitalSigns SET TRANSDATE = ?, BP = ?, TEMPERATURE = ?, PULSERATE = ?, RESPRATE = ?, "
                       "NInitial = ?, O2Sat = ?, Protocol = ?, ProcItemID = ? WHERE TransNum = ? AND IDNum = ?"),
        {e.taken, e.bloodPressure, e.temperature, e.pulseRate, e.respiratoryRate, userId, e.o2Sat, e.protocolName,
         e.protocolCode, transNum, e.idNum});
    if (changed == 0)
        return false; // the guard rolls back
    const QStringList parts = {transNum, VitalSignsDateText(e.taken), e.bloodPressure, e.temperature, e.pulseRate,
                               e.respiratoryRate, e.o2Sat, e.protocolName, e.protocolCode};
    SaveStationLogOrThrow(e.idNum, QStringLiteral("UPDATE VITAL SIGNS: ") + parts.join(u';'), userId, stationId);
    t.commit();
    return true;
}

void DeleteVitalSigns(const QString &transNum, const QString &idNum, const QString &userId, const QString &stationId)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    c.Execute(QStringLiteral("DELETE FROM STATION.tbNurseVitalSigns WHERE TransNum = ?"), {transNum});
    SaveStationLogOrThrow(idNum, QStringLiteral("DELETE VITAL SIGNS: ") + transNum, userId, stationId);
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
