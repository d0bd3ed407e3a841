#include "records/measures/MeasuresData.h"
#include "foundation/SharedConnection.h"
#include "foundation/StationLog.h"
#include "platform/db/Connection.h"

void SaveHeightWeight(const QString &idNum, const HeightWeight &old, const HeightWeight &now, const QString &userId,
                      const QString &stationId)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    c.Call(QStringLiteral("STATION.sp_Nurse_Save_Patient_HTWT"), {idNum, now.height, now.weight});
    const QString remarks = QStringLiteral("OLDH:%1 OLDW:%2 NEWH:%3 NEWW:%4").arg(old.height, old.weight, now.height, now.weight);
    c.Call(QStringLiteral("STATION.sp_Save_Station_Logs"), {idNum.trimmed(), remarks, userId, stationId});
    t.commit();
}

bool SavePrecautions(const QString &idNum, const QString &text, const QString &userId, const QString &stationId)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    // "B" as the very last character, blanks included, marks an out-patient visit
    const QString table = idNum.endsWith(u'B') ? QStringLiteral("PATIENT_DATA.tbOutpatientHistory")
                                               : QStringLiteral("PATIENT_DATA.tbPatientHistory");
    if (c.Execute(QStringLiteral("UPDATE %1 SET Precautions = ? WHERE IDNum = ?").arg(table), {text, idNum}) == 0)
        return false;
    SaveStationLogOrThrow(idNum, QStringLiteral("UPDATE PRECAUTIONS: ") + text, userId, stationId);
    t.commit();
    return true;
}
