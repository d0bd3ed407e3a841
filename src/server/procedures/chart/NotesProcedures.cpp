/*
 * Registers procedures to list, add and edit an admission's nurse notes. Saving and editing both
 * pass the text through noteText, which checks it against the size of the Notes column before
 * anything is written. A new note takes its TransNum from a counter and returns it. An edit must
 * match both that number and the lock's admission, and it reports how many rows changed.
 */
#include "server/procedures/chart/NotesProcedures.h"
#include "platform/db/AdmissionLock.h"
#include "platform/db/ColumnSizes.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Counter.h"
#include "platform/db/Procedures.h"
#include "server/Rows.h"

namespace server {

namespace {

db::Recordset getNotes(db::Connection &c, const QVariantList &a)
{
    // Notes come newest first, with TransNum breaking ties between notes of the same time. An
    // author with no tbNurseUsers row shows an empty Author.
    return c.Query(QStringLiteral("SELECT N.TransDate AS \"Date / Time\", N.Dayshift, "
                                  "TRIM(COALESCE(U.LastName || ', ' || U.FirstName, '')) AS Author, N.UserID, N.TransNum "
                                  "FROM STATION.tbNurseNotes N LEFT JOIN STATION.tbNurseUsers U ON U.EmployeeID = N.UserID "
                                  "WHERE N.IDNum = ? ORDER BY N.TransDate DESC, N.TransNum DESC"),
                   {trimmedArg(a, 0)});
}

// SQLite would keep a longer note whole and PostgreSQL refuse it in its own words: both refuse
// it in ours, and nothing is written.
QString noteText(db::Connection &c, const QVariant &v)
{
    const QString text = v.toString();
    const int most = db::textColumnSize(c, QStringLiteral("STATION.tbNurseNotes"), QStringLiteral("Notes"));
    // A size of 0 or less from textColumnSize disables the check. Length is counted in QString
    // UTF-16 units.
    if (most > 0 && text.size() > most)
        throw db::DbError(db::DbError::Overflow, QStringLiteral("The note has %1 characters; the hospital database keeps at most %2. "
                                                                "Shorten it and save again.")
                                                     .arg(text.size())
                                                     .arg(most));
    return text;
}

db::Recordset saveNote(db::Connection &c, const db::AdmissionLock &lock, const QVariantList &a)
{
    const QDateTime written = dateTimeArg(a, 1);
    const QString text = noteText(c, a.value(2));
    // The number is taken only after the text check, so a note refused for its length uses up no
    // number.
    const qint64 transNum = db::take(c, db::counters::NurseNotesNum);
    // IDNum comes from the lock, not argument 0. TransDate is the time the caller gives, and
    // EncodeDate is the server's clock.
    c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseNotes (TransNum, IDNum, TransDate, Notes, Dayshift, UserID, StationID, "
                             "EncodeDate) VALUES (?, ?, ?, ?, ?, ?, ?, GETDATE())"),
              {transNum, lock.idNum(), written, text, trimmedArg(a, 3), trimmedArg(a, 4), trimmedArg(a, 5)});
    return db::Recordset({QStringLiteral("TransNum")}, {{transNum}});
}

// A note of another admission is no note of this one: nothing changed.
db::Recordset updateNote(db::Connection &c, const db::AdmissionLock &lock, const QVariantList &a)
{
    const QDateTime written = dateTimeArg(a, 1);
    // Here argument 0 is the day shift, whereas saveNote reads it from argument 3. The note number
    // is argument 3, read as a 64-bit integer.
    const int changed = c.Execute(QStringLiteral("UPDATE STATION.tbNurseNotes SET Dayshift = ?, TransDate = ?, Notes = ? "
                                                 "WHERE TransNum = ? AND IDNum = ?"),
                                  {trimmedArg(a, 0), written, noteText(c, a.value(2)), a.value(3).toLongLong(), lock.idNum()});
    return db::Recordset({QStringLiteral("RowsAffected")}, {{changed}});
}

} // namespace

// The registered counts (1, 6 and 4) match the highest argument index each handler reads plus one.
void registerNotesProcedures()
{
    db::Procedures::add(QStringLiteral("STATION.Nurse_GetNotes"), 1, getNotes);
    db::Procedures::add(QStringLiteral("STATION.Nurse_SaveNursingNotes"), 6, saveNote);
    db::Procedures::add(QStringLiteral("STATION.sp_Nurse_Update_NurseNotes_New"), 4, updateNote);
}

} // namespace server
