/*
 * Saves, lists and revokes an admission's pharmacy transcription notes through the shared
 * connection. The save and the revoke each open a transaction, take the admission through the gate
 * before reading or writing, and commit only at their end. The save numbers all its notes from one
 * counter step. The revoke re-reads the chosen note under a row lock and hands the notes the list
 * showed to the revoke procedure.
 */
#include "records/transcription/TranscriptionData.h"
#include "foundation/SharedConnection.h"
#include "foundation/admission/AdmissionGate.h"
#include "platform/db/Connection.h"
#include "platform/db/Counter.h"
#include "platform/db/Dialect.h"

QString SaveTranscriptionNotes(const TranscriptionSave &s, const std::vector<TranscriptionRow> &rows)
{
    // Returning before the transaction and the counter means an empty grid takes no number.
    if (rows.empty())
        return {};
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    // The gate comes before the counter, so a discharged admission throws while the counter is
    // still untouched.
    const db::AdmissionLock lock = AdmissionGate::take(c, s.admission, Act::Transcription);
    // take answers the value after the step; the number is the one before it
    const QString number = QStringLiteral("AS") + QString::number(db::take(c, db::counters::TranscriptionNum) - 1);
    const QString when = s.when.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    // Each row is one procedure call carrying the same number, time, doctor and room; a failing
    // call throws out of the loop before the commit.
    for (const TranscriptionRow &r : rows)
        c.Call(lock, QStringLiteral("STATION.sp_Nurse_SaveTranscriptionNote"),
               {lock.hospNum(), lock.idNum(), QStringLiteral("I"), r.code, r.amount, r.quantity, r.dosage, QStringLiteral(" "), when,
                QStringLiteral("PH"), s.doctor, QStringLiteral(" "), s.userId, r.remarks, r.description, s.stationId,
                QStringLiteral("Y"), r.genericMarker.trimmed(), number, lock.room()});
    t.commit();
    return number;
}

db::Recordset LoadTranscriptionStatus(const QString &idNum)
{
    return SharedConnection().Call(QStringLiteral("STATION.sp_Nurse_TranscriptionStatus"), {idNum.trimmed()});
}

std::optional<QString> RevokeTranscriptionNote(const Admission &admission, const QString &noteId, const ShownNotes &shown)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    const db::AdmissionLock lock = AdmissionGate::take(c, admission, Act::Transcription);
    // The dialect's lock clause keeps the note's row locked for the rest of the transaction, from
    // this check through the procedure; a noteId that is not a number becomes 0 and finds nothing.
    const db::Recordset note = c.Query(QStringLiteral("SELECT ItemID, TranscriptionNum, Status FROM STATION.tbNurseTranscriptionNotes "
                                                      "WHERE IDNum = ? AND NoteID = ?")
                                           + c.dialect().lockRows(),
                                       {lock.idNum(), noteId.trimmed().toLongLong()});
    // A note missing from the table still gets its item and number from what the list showed, so
    // the procedure can answer for that item.
    QString item = shown.item, number = shown.number;
    if (!note.IsEOF()) {
        const QString status = note["Status"].text().trimmed();
        if (status == QLatin1String("REVOKED") || status.startsWith(QLatin1String("OR")))
            return status;
        item = note["ItemID"].text();
        number = note["TranscriptionNum"].text();
    } else if (item.isEmpty()) {
        return QString();
    }
    // the procedure compares the item's notes with those the list showed: gone or changed, it
    // refuses in words naming what they hold now
    QVariantList notes;
    for (const ShownNote &n : shown.notes)
        notes << QVariant(QVariantList{n.noteId, n.amount, n.status});
    const db::Recordset rs = c.Call(lock, QStringLiteral("STATION.sp_Nurse_RevokeTranscriptionNotes"),
                                    {lock.idNum(), item.trimmed(), number.trimmed(), QVariant(notes)});
    // the lock kept it open, so this is not expected; refused as gone rather than told as done
    if (rs.IsEOF() || rs["Changed"].toInt32() == 0)
        return QString();
    t.commit();
    return std::nullopt;
}
