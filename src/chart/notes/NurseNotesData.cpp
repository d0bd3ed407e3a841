/*
 * Reads and writes nurse's notes over the shared connection: an admission's note list, one note by
 * number, an author check, and a save and an update. Both writes begin a transaction, take the
 * admission lock through AdmissionGate inside it, call a STATION procedure and commit only when
 * nothing has thrown. Note times go to the procedures as text in kNoteDateTime, and the list's
 * "Date / Time" column is rewritten into that same text. The update first checks the stored row
 * against what the page showed, described by shownNote, then checks the author, then writes.
 */
#include "chart/notes/NurseNotesData.h"
#include "foundation/SharedConnection.h"
#include "foundation/TextBoxLimit.h"
#include "foundation/admission/AdmissionGate.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/ShownRow.h"
#include "platform/ui/Units.h"

namespace {

// One format serves both the text the list shows and the dates the save and update procedures
// receive.
const QString kNoteDateTime = QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM");

} // namespace

// The checks are on whole hours: 14:59 gives hour 14, so it still falls in "6AM-2PM", and hours 23
// and 0 to 5 both fall through to "10PM-6AM".
QString ShiftOfHour(int hour)
{
    if (hour >= 6 && hour <= 14)
        return QStringLiteral("6AM-2PM");
    if (hour >= 15 && hour <= 22)
        return QStringLiteral("2PM-10PM");
    return QStringLiteral("10PM-6AM");
}

int NurseNoteLength()
{
    return TextBoxLimit(QStringLiteral("STATION.tbNurseNotes"), QStringLiteral("Notes"));
}

db::Recordset ReadNurseNotes(const QString &idNum)
{
    db::Recordset rs = SharedConnection().Call(QStringLiteral("STATION.Nurse_GetNotes"), {idNum});
    // Only this column's cell is rewritten in each row; the other columns pass through unchanged.
    const int at = rs.requireField(QStringLiteral("Date / Time"));
    std::vector<QVariantList> rows = rs.rows();
    for (QVariantList &r : rows)
        r[at] = ui::reformatDate(ui::displayText(r[at]), kNoteDateTime);
    // A new recordset is built from the copied rows under the same field names, so the caller gets
    // the reformatted dates.
    return db::Recordset(rs.fieldNames(), std::move(rows));
}

std::optional<NurseNote> ReadNurseNote(qint64 transNum)
{
    const db::Recordset rs = SharedConnection().Query(
        QStringLiteral("SELECT TransDate, Dayshift, Notes, UserID FROM STATION.tbNurseNotes WHERE TransNum = ?"), {transNum});
    // No row means no such note; the tab treats this as a note deleted elsewhere.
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
    // The transaction is begun before the lock is taken, so the lock and the insert belong to the
    // same transaction.
    db::Transaction t(c);
    const db::AdmissionLock lock = AdmissionGate::take(c, admission, Act::NurseNotes);
    const db::Recordset rs = c.Call(lock, QStringLiteral("STATION.Nurse_SaveNursingNotes"),
                                    {lock.idNum(), ui::formatDate(note.written, kNoteDateTime), note.text, note.shift,
                                     note.userId, stationCode});
    // The new note number is read from the procedure's result before the commit.
    const qint64 transNum = rs["TransNum"].value().toLongLong();
    t.commit();
    return transNum;
}

namespace {

// Describes the note as the page showed it: keyed by note number and the locked admission's IDNum,
// with the three shown values and the labels used for them, and UserID and EncodeDate named as its
// by and at columns, for db::requireAsShown.
db::ShownRow shownNote(const db::AdmissionLock &lock, qint64 transNum, const NurseNote &shown)
{
    db::ShownRow row;
    row.what = QStringLiteral("The note of ") + lock.baby();
    row.table = QStringLiteral("STATION.tbNurseNotes");
    row.key = {{QStringLiteral("TransNum"), transNum}, {QStringLiteral("IDNum"), lock.idNum()}};
    row.shown = {{QStringLiteral("TransDate"), shown.written}, {QStringLiteral("Dayshift"), shown.shift}, {QStringLiteral("Notes"), shown.text}};
    row.labels = {QStringLiteral("written"), QStringLiteral("shift"), QStringLiteral("note")};
    row.byColumn = QStringLiteral("UserID");
    row.atColumn = QStringLiteral("EncodeDate");
    return row;
}

} // namespace

NurseNoteWrite UpdateNurseNote(const Admission &admission, qint64 transNum, const NurseNote &shown, const NurseNote &note)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    const db::AdmissionLock lock = AdmissionGate::take(c, admission, Act::NurseNotes);
    const db::ShownRow row = shownNote(lock, transNum, shown);
    db::requireAsShown(c, row); // a note gone or changed elsewhere is told so before the author rule answers for it
    // The author test also matches the locked admission's IDNum; NotAuthor returns before the
    // commit, so nothing is written.
    if (c.Query(QStringLiteral("SELECT 1 AS Found FROM STATION.tbNurseNotes WHERE TransNum = ? AND IDNum = ? AND UserID = ?"),
                {transNum, lock.idNum(), note.userId.trimmed()})
            .IsEOF())
        return NurseNoteWrite::NotAuthor;
    // The procedure takes shift, date text, note text and note number, in that order.
    const db::Recordset rs = c.Call(lock, QStringLiteral("STATION.sp_Nurse_Update_NurseNotes_New"),
                                    {note.shift, ui::formatDate(note.written, kNoteDateTime), note.text, transNum});
    // When no row changed, the shown-row check runs again so that a change made elsewhere
    // meanwhile is reported as such; otherwise the general error is thrown, and the transaction is
    // never committed.
    if (rs["RowsAffected"].toInt32() == 0) {
        db::requireAsShown(c, row); // gone or changed since: told so
        throw db::DbError(db::DbError::General, QStringLiteral("The note was not updated: the database changed no row of the note of %1.").arg(lock.baby()));
    }
    t.commit();
    return NurseNoteWrite::Done;
}
