#pragma once
// The pharmacy transcription notes of an admission: their save under one transcription
// number, their list and their revoke.
#include "foundation/admission/Admission.h"
#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

// One complete row of the transcription grid, its cells as shown.
struct TranscriptionRow {
    QString code, amount, quantity, dosage, remarks, description, genericMarker;
};

// What every note of one save carries besides its row.
struct TranscriptionSave {
    Admission admission; // as the window read it: the save takes it through the admission gate
    QString doctor, userId, stationId;
    QDateTime when;
};

// Writes one note per row, all under one new transcription number ("AS" and the counter's
// value before it moved on), in one transaction, and answers that number. No row: nothing
// written and no number taken (""). AdmissionChangedSince when the baby was discharged since
// the window read her, DbError when a note or the counter (missing row included) fails;
// nothing is written then and the counter is as it was. The notes carry the room she lies in
// at the save.
QString SaveTranscriptionNotes(const TranscriptionSave &save, const std::vector<TranscriptionRow> &rows);

// The admission's notes: TRANSNUM, PATIENT NAME, CODE, DESCRIPTION, ASSESS #, AMOUNT, STATUS.
db::Recordset LoadTranscriptionStatus(const QString &idNum);
// A note of the item a revoke marks, as the status list showed it.
struct ShownNote {
    QString noteId, amount;
    QString status; // as stored: empty for one the list shows PENDING
};
// Every note the list showed of one item under one transcription number.
struct ShownNotes {
    QString item, number;
    std::vector<ShownNote> notes;
};

// Revokes the admission's note `noteId` (TRANSNUM) with the revoke procedure, which marks every
// note of its item under its transcription number, after re-reading it under a lock in one
// transaction. Nothing when revoked; else the status that refused it, with nothing written:
// "REVOKED" or the pharmacy's "OR...". Refused, nothing written: AdmissionChangedSince when
// the baby was discharged since; DbError(Refused) naming what they hold now, or that they were
// deleted, when the notes of the item under its number are no longer the `shown` ones. ""
// when the note is gone and nothing else was shown. DbError reaches the caller.
std::optional<QString> RevokeTranscriptionNote(const Admission &admission, const QString &noteId, const ShownNotes &shown);
