#pragma once
// The reads and writes of the chart's nurse's notes page. UI-free; every call uses the
// shared connection, and a database error (db::DbError) reaches the caller after the call's
// transaction, if any, was rolled back.
#include "foundation/admission/Admission.h"
#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QString>
#include <optional>

// The shift a note written at `hour` (0-23 on the server clock) belongs to: "6AM-2PM" for
// 6 to 14, "2PM-10PM" for 15 to 22, "10PM-6AM" otherwise.
QString ShiftOfHour(int hour);

// One stored note.
struct NurseNote {
    QDateTime written;
    QString shift;
    QString text;
    QString userId;
};

// The most characters a note keeps, as the hospital database declares it; 0 (any length)
// when that cannot be read, the save procedure still refusing a longer note.
int NurseNoteLength();

// The admission's notes as the list shows them, in the server's order: "Date / Time"
// (text "mm/dd/yyyy hh:mm:ss AM/PM"), Dayshift, Author, UserID, TransNum.
db::Recordset ReadNurseNotes(const QString &idNum);
// Note `transNum`; nothing when there is no such note.
std::optional<NurseNote> ReadNurseNote(qint64 transNum);
// True when note `transNum` was written by `userId` (compared trimmed).
bool IsNurseNoteAuthor(qint64 transNum, const QString &userId);

// Saves a new note of `admission` (as the chart read it) for `note.userId` at `stationCode`,
// in one transaction, through the admission gate; returns its note number. The text is
// stored as typed. AdmissionChangedSince, nothing written, when the
// baby was discharged since.
qint64 SaveNurseNote(const Admission &admission, const NurseNote &note, const QString &stationCode);
// What an update of a note came to: done, or refused because the nurse is not its author.
enum class NurseNoteWrite { Done, NotAuthor };
// Changes the shift, date and text of note `transNum` of `admission` from `shown` (as the
// page read it) to `note`, in one transaction through the admission gate, when `note.userId`
// wrote it. AdmissionChangedSince as a new note's; DbError(Refused) naming the baby when
// another station deleted the note or changed its time, shift or text since it was shown,
// and what it reads now; then NotAuthor. Nothing is written unless Done.
NurseNoteWrite UpdateNurseNote(const Admission &admission, qint64 transNum, const NurseNote &shown, const NurseNote &note);
