/*
 * Reads and saves an admission's height, weight and precautions on its history row. Each save
 * opens a transaction on the shared connection, takes the admission gate for its act, reads the
 * stored row through the same shown-row description the update then uses, writes, logs a station
 * row, and commits last, so a throw at any step skips the commit. The helpers in the anonymous
 * namespace build that description: table, IDNum key, the columns as the window read them and
 * their labels.
 */
#include "records/measures/MeasuresData.h"
#include "foundation/SharedConnection.h"
#include "foundation/StationLog.h"
#include "foundation/admission/AdmissionGate.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/ShownRow.h"

namespace {

// "B" as the very last character, blanks included, marks an out-patient visit.
QString historyTable(const QString &idNum)
{
    // Only the precautions use this choice; height and weight always go to tbPatientHistory. For
    // example "12345B" picks tbOutpatientHistory, while "12345B " with a trailing blank picks
    // tbPatientHistory.
    return idNum.endsWith(u'B') ? QStringLiteral("PATIENT_DATA.tbOutpatientHistory") : QStringLiteral("PATIENT_DATA.tbPatientHistory");
}

void insertHeightWeight(db::Connection &c, const db::AdmissionLock &lock, const HeightWeight &now)
{
    // Reached only when no stored row was found and the window showed both values blank; the new
    // row gets IDNum, Height and Weight as typed.
    c.Execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatientHistory (IDNum, Height, Weight) VALUES (?, ?, ?)"),
              {lock.idNum(), now.height, now.weight});
}

// The admission's history row as the window showed `columns` of it.
db::ShownRow shownHistory(const db::AdmissionLock &lock, const QString &what, const QString &table, const db::Columns &columns,
                          const QStringList &labels)
{
    db::ShownRow row;
    // The caption is the given phrase with lock.baby() appended, which is why each phrase ends in
    // a blank.
    row.what = what + lock.baby();
    row.table = table;
    // The row is keyed by the IDNum the lock gives, not by the number the caller passed.
    row.key = {{QStringLiteral("IDNum"), lock.idNum()}};
    row.shown = columns;
    row.labels = labels;
    return row;
}

db::ShownRow shownHeightWeight(const db::AdmissionLock &lock, const HeightWeight &read)
{
    return shownHistory(lock, QStringLiteral("The height and weight of "), QStringLiteral("PATIENT_DATA.tbPatientHistory"),
                        {{QStringLiteral("Height"), read.height}, {QStringLiteral("Weight"), read.weight}},
                        {QStringLiteral("height"), QStringLiteral("weight")});
}

db::ShownRow shownPrecautions(const db::AdmissionLock &lock, const QString &read)
{
    // The table follows the admission number, so an out-patient number reads and updates
    // tbOutpatientHistory.
    return shownHistory(lock, QStringLiteral("The precautions entry of "), historyTable(lock.idNum()), {{QStringLiteral("Precautions"), read}}, {});
}

void updateHeightWeight(db::Connection &c, const db::AdmissionLock &lock, const HeightWeight &read, const HeightWeight &now)
{
    // The update carries the values as read in the shown row and the new values beside them, so it
    // is weighed against what the window showed, not against the current row.
    db::updateAsShown(c, shownHeightWeight(lock, read), {{QStringLiteral("Height"), now.height}, {QStringLiteral("Weight"), now.weight}});
}

void updatePrecautions(db::Connection &c, const db::AdmissionLock &lock, const QString &read, const QString &text)
{
    db::updateAsShown(c, shownPrecautions(lock, read), {{QStringLiteral("Precautions"), text}});
}

} // namespace

HeightWeight ReadHeightWeight(const QString &idNum)
{
    // The number is trimmed here; the saves key by lock.idNum() instead.
    const db::Recordset rs = SharedConnection().Query(QStringLiteral("SELECT Height, Weight FROM PATIENT_DATA.tbPatientHistory WHERE IDNum = ?"),
                                                      {idNum.trimmed()});
    // No row gives two blank fields, the same state SaveHeightWeight treats as a first entry.
    return rs.IsEOF() ? HeightWeight{} : HeightWeight{rs["Height"].text(), rs["Weight"].text()};
}

void SaveHeightWeight(const Admission &admission, const HeightWeight &read, const HeightWeight &now, const QString &userId,
                      const QString &stationId)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    // The gate is taken inside the transaction and before the stored row is read, so the check and
    // the write both run under it.
    const db::AdmissionLock lock = AdmissionGate::take(c, admission, Act::HeightWeight);
    const std::optional<db::ShownRow> stored = db::readStoredRow(c, shownHeightWeight(lock, read));
    // without a history row the window shows none: her first measures make it
    if (!stored && read.height.trimmed().isEmpty() && read.weight.trimmed().isEmpty())
        insertHeightWeight(c, lock, now);
    else
        updateHeightWeight(c, lock, read, now);
    // The log keeps the stored values, blank when no row was found, and the new ones as typed;
    // stored 50 and 3.2 saved as 51 and 3.4 logs "OLDH:50 OLDW:3.2 NEWH:51 NEWW:3.4".
    const QString remarks = QStringLiteral("OLDH:%1 OLDW:%2 NEWH:%3 NEWW:%4")
                                .arg(stored ? stored->value(QStringLiteral("Height")).toString() : QString(),
                                     stored ? stored->value(QStringLiteral("Weight")).toString() : QString(), now.height, now.weight);
    c.Call(QStringLiteral("STATION.sp_Save_Station_Logs"), {lock.idNum(), remarks, userId, stationId});
    // Only reached once both the write and the log call have returned.
    t.commit();
}

bool SavePrecautions(const Admission &admission, const QString &read, const QString &text, const QString &userId,
                     const QString &stationId)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    const db::AdmissionLock lock = AdmissionGate::take(c, admission, Act::Precautions);
    // Returns before any write and before the commit.
    if (!db::readStoredRow(c, shownPrecautions(lock, read)))
        return false;
    updatePrecautions(c, lock, read, text);
    // This log goes through SaveStationLogOrThrow rather than the procedure call the height save
    // uses; the text is logged as typed after the prefix.
    SaveStationLogOrThrow(lock.idNum(), QStringLiteral("UPDATE PRECAUTIONS: ") + text, userId, stationId);
    t.commit();
    return true;
}
