#include "chart/notes/NurseNotesData.h"
#include "foundation/SharedConnection.h"
#include "foundation/TextBoxLimit.h"
#include "foundation/admission/AdmissionGate.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/ui/Units.h"

namespace {

const QString kNoteDateTime = QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM");

} // namespace

QString ShiftOfHour(int hour)
{
    if (hour >= 6 && hour <= 14)
        return QStringLiteral("6AM-2PM");
    if (hour >= 15 && hour <= 22)
        return QStringLiteral("2PM-10PM");
    return QStringLiteral("10PM-6AM");
}

QString StoredNoteText(const QString &typed)
{
    QString text = typed;
    return text.replace(u'\'', u'`');
}

int NurseNoteLength()
{
    return TextBoxLimit(QStringLiteral("STATION.tbNurseNotes"), QStringLiteral("Notes"));
}

db::Recordset ReadNurseNotes(const QString &idNum)
{
    db::Recordset rs = SharedConnection().Call(QStringLiteral("STATION.Nurse_GetNotes"), {idNum});
    std::vector<QVariantList> rows = rs.rows();
    for (QVariantList &r : rows)
        r[0] = ui::reformatDate(ui::displayText(r[0]), kNoteDateTime);
    return db::Recordset(rs.fieldNames(), std::move(rows));
}

std::optional<NurseNote> ReadNurseNote(qint64 transNum)
{
    const db::Recordset rs = SharedConnection().Query(
        QStringLiteral("SELECT TransDate, Dayshift, Notes, UserID FROM STATION.tbNurseNotes WHERE TransNum = ?"), {transNum});
    if (rs.IsEOF())
        return std::nullopt;
    return NurseNote{rs["TransDate"].toDateTime(), rs["Dayshift"].text(), rs["Notes"].text(), rs["UserID"].text()};
}

bool IsNurseNoteAuthor(qint64 transNum, const QString &userId)
{
    return !SharedConnection()
                .Query(QStringLiteral("SELECT 1 AS Found FROM STATION.tbNurseNotes WHERE TransNum = ? AND UserID = ?"),
                       {transNum, userId.trimmed()})
                .IsEOF();
}

qint64 SaveNurseNote(const Admission &admission, const NurseNote &note, const QString &stationCode)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    const db::AdmissionLock lock = AdmissionGate::take(c, admission, Act::NurseNotes);
    const db::Recordset rs = c.Call(lock, QStringLiteral("STATION.Nurse_SaveNursingNotes"),
                                    {lock.idNum(), ui::formatDate(note.written, kNoteDateTime), StoredNoteText(note.text), note.shift,
                                     note.userId, stationCode});
    const qint64 transNum = rs["TransNum"].value().toLongLong();
    t.commit();
    return transNum;
}

bool UpdateNurseNote(const Admission &admission, qint64 transNum, const NurseNote &shown, const NurseNote &note)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    const db::AdmissionLock lock = AdmissionGate::take(c, admission, Act::NurseNotes);
    // under the lock: an edit elsewhere takes the same lock first
    const db::Recordset now = c.Query(QStringLiteral("SELECT TransDate, Dayshift, Notes, UserID FROM STATION.tbNurseNotes "
                                                     "WHERE TransNum = ? AND IDNum = ?"),
                                      {transNum, lock.idNum()});
    if (now.IsEOF())
        return false;
    const NurseNote stored{now["TransDate"].toDateTime(), now["Dayshift"].text(), now["Notes"].text(), now["UserID"].text()};
    if (stored.text != shown.text || stored.shift.trimmed() != shown.shift.trimmed() || stored.written != shown.written)
        throw db::DbError(db::DbError::Refused, QStringLiteral("The note of %1 was changed at another station since it was shown: "
                                                               "it now reads \"%2\" (%3, %4 %5). The note was not saved.")
                                                    .arg(lock.baby(), stored.text, stored.userId.trimmed(),
                                                         ui::formatDate(stored.written, kNoteDateTime), stored.shift.trimmed()));
    const db::Recordset rs = c.Call(lock, QStringLiteral("STATION.sp_Nurse_Update_NurseNotes_New"),
                                    {note.shift, ui::formatDate(note.written, kNoteDateTime), StoredNoteText(note.text), transNum});
    if (rs["RowsAffected"].toInt32() == 0)
        return false; // the guard rolls back
    t.commit();
    return true;
}
