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

// How a note's text is stored: every apostrophe becomes a back-quote.
QString StoredNoteText(const QString &typed);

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
// stored with apostrophes as back-quotes. AdmissionChangedSince, nothing written, when the
// baby was discharged since.
qint64 SaveNurseNote(const Admission &admission, const NurseNote &note, const QString &stationCode);
// Changes the shift, date and text of note `transNum` of `admission` from `shown` (as the
// page read it) to `note`, in one transaction through the admission gate. False when no note
// was changed (the note is gone, or is another admission's); AdmissionChangedSince as a new
// note's; DbError(Refused) naming the baby and what the note reads now when another station
// changed its text, shift or time since it was shown. Nothing is written when refused.
bool UpdateNurseNote(const Admission &admission, qint64 transNum, const NurseNote &shown, const NurseNote &note);
