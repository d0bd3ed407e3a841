#include "records/measures/MeasuresData.h"
#include "foundation/SharedConnection.h"
#include "foundation/StationLog.h"
#include "foundation/admission/AdmissionGate.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

namespace {

// "B" as the very last character, blanks included, marks an out-patient visit.
QString historyTable(const QString &idNum)
{
    return idNum.endsWith(u'B') ? QStringLiteral("PATIENT_DATA.tbOutpatientHistory") : QStringLiteral("PATIENT_DATA.tbPatientHistory");
}

// The row's measures only while they are still the ones the window showed (blank for none).
int updateHeightWeight(db::Connection &c, const db::AdmissionLock &lock, const HeightWeight &read, const HeightWeight &now)
{
    return c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatientHistory SET Height = ?, Weight = ? WHERE IDNum = ? "
                                    "AND COALESCE(TRIM(Height), '') = ? AND COALESCE(TRIM(Weight), '') = ?"),
                     {now.height, now.weight, lock.idNum(), read.height.trimmed(), read.weight.trimmed()});
}

void insertHeightWeight(db::Connection &c, const db::AdmissionLock &lock, const HeightWeight &now)
{
    c.Execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatientHistory (IDNum, Height, Weight) VALUES (?, ?, ?)"),
              {lock.idNum(), now.height, now.weight});
}

int updatePrecautions(db::Connection &c, const db::AdmissionLock &lock, const QString &table, const QString &read, const QString &text)
{
    return c.Execute(QStringLiteral("UPDATE %1 SET Precautions = ? WHERE IDNum = ? AND COALESCE(Precautions, '') = ?").arg(table),
                     {text, lock.idNum(), read});
}

QString shown(const QString &value, const char *unit)
{
    return value.trimmed().isEmpty() ? QStringLiteral("none") : value.trimmed() + QLatin1String(unit);
}

} // namespace

void SaveHeightWeight(const Admission &admission, const HeightWeight &read, const HeightWeight &now, const QString &userId,
                      const QString &stationId)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    const db::AdmissionLock lock = AdmissionGate::take(c, admission, Act::HeightWeight);
    const db::Recordset rs =
        c.Query(QStringLiteral("SELECT Height, Weight FROM PATIENT_DATA.tbPatientHistory WHERE IDNum = ?"), {lock.idNum()});
    const HeightWeight stored = rs.IsEOF() ? HeightWeight{} : HeightWeight{rs["Height"].text(), rs["Weight"].text()};
    if (stored.height.trimmed() != read.height.trimmed() || stored.weight.trimmed() != read.weight.trimmed())
        throw db::DbError(db::DbError::Refused, QStringLiteral("The height and weight of %1 were changed at another station since they "
                                                               "were shown: they are now %2 and %3. The height and weight was not saved.")
                                                    .arg(lock.baby(), shown(stored.height, " cm"), shown(stored.weight, " kg")));
    if (rs.IsEOF())
        insertHeightWeight(c, lock, now);
    else if (updateHeightWeight(c, lock, read, now) == 0)
        throw db::DbError(db::DbError::Refused, QStringLiteral("The height and weight of %1 were changed at another station since they "
                                                               "were shown. The height and weight was not saved.")
                                                    .arg(lock.baby()));
    const QString remarks =
        QStringLiteral("OLDH:%1 OLDW:%2 NEWH:%3 NEWW:%4").arg(stored.height, stored.weight, now.height, now.weight);
    c.Call(QStringLiteral("STATION.sp_Save_Station_Logs"), {lock.idNum(), remarks, userId, stationId});
    t.commit();
}

bool SavePrecautions(const Admission &admission, const QString &read, const QString &text, const QString &userId,
                     const QString &stationId)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    const db::AdmissionLock lock = AdmissionGate::take(c, admission, Act::Precautions);
    const QString table = historyTable(lock.idNum());
    const db::Recordset rs = c.Query(QStringLiteral("SELECT Precautions FROM %1 WHERE IDNum = ?").arg(table), {lock.idNum()});
    if (rs.IsEOF())
        return false;
    const QString stored = rs["Precautions"].text();
    if (stored != read || updatePrecautions(c, lock, table, read, text) == 0)
        throw db::DbError(db::DbError::Refused, QStringLiteral("The precautions of %1 were changed at another station since they were "
                                                               "shown: they are now \"%2\". The precautions were not saved.")
                                                    .arg(lock.baby(), stored.trimmed().isEmpty() ? QStringLiteral("none") : stored));
    SaveStationLogOrThrow(lock.idNum(), QStringLiteral("UPDATE PRECAUTIONS: ") + text, userId, stationId);
    t.commit();
    return true;
}
