#include "records/transcription/TranscriptionData.h"
#include "foundation/SharedConnection.h"
#include "foundation/admission/AdmissionGate.h"
#include "platform/db/Connection.h"
#include "platform/db/Counter.h"
#include "platform/db/Dialect.h"
#include "platform/db/ShownRow.h"

QString SaveTranscriptionNotes(const TranscriptionSave &s, const std::vector<TranscriptionRow> &rows)
{
    if (rows.empty())
        return {};
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    const db::AdmissionLock lock = AdmissionGate::take(c, s.admission, Act::Transcription);
    // take answers the value after the step; the number is the one before it
    const QString number = QStringLiteral("AS") + QString::number(db::take(c, db::counters::TranscriptionNum) - 1);
    const QString when = s.when.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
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

namespace {

// The revoke marks exactly the notes its question named: those the list showed.
void requireNotesAsShown(db::Connection &c, const db::AdmissionLock &lock, const QString &item, const QString &number,
                         const std::vector<ShownNote> &shown)
{
    db::ShownRows rows;
    rows.what = QStringLiteral("Transcription %1, item %2 of %3").arg(number, item, lock.baby());
    rows.table = QStringLiteral("STATION.tbNurseTranscriptionNotes");
    rows.filter = {{QStringLiteral("IDNum"), lock.idNum()}, {QStringLiteral("ItemID"), item}, {QStringLiteral("TranscriptionNum"), number}};
    rows.columns = {QStringLiteral("NoteID"), QStringLiteral("Amount"), QStringLiteral("Status")};
    rows.labels = {QStringLiteral("note"), QStringLiteral("amount"), QStringLiteral("status")};
    rows.orderBy = QStringLiteral("NoteID");
    rows.byColumn = QStringLiteral("UserID");
    rows.atColumn = QStringLiteral("TransDate");
    for (const ShownNote &n : shown)
        rows.rows << QVariantList{n.noteId, n.amount, n.status};
    db::requireAsShown(c, rows);
}

} // namespace

std::optional<QString> RevokeTranscriptionNote(const Admission &admission, const QString &noteId, const ShownNotes &shown)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    const db::AdmissionLock lock = AdmissionGate::take(c, admission, Act::Transcription);
    const db::Recordset note = c.Query(QStringLiteral("SELECT ItemID, TranscriptionNum, Status FROM STATION.tbNurseTranscriptionNotes "
                                                      "WHERE IDNum = ? AND NoteID = ?")
                                           + c.dialect().lockRows(),
                                       {lock.idNum(), noteId.trimmed().toLongLong()});
    if (note.IsEOF()) {
        // gone: said in the words of what the notes of its item hold now
        if (!shown.item.isEmpty())
            requireNotesAsShown(c, lock, shown.item, shown.number, shown.notes);
        return QString();
    }
    const QString status = note["Status"].text().trimmed();
    if (status == QLatin1String("REVOKED") || status.startsWith(QLatin1String("OR")))
        return status;
    requireNotesAsShown(c, lock, note["ItemID"].text(), note["TranscriptionNum"].text(), shown.notes);
    const db::Recordset rs = c.Call(lock, QStringLiteral("STATION.sp_Nurse_RevokeTranscriptionNotes"),
                                    {lock.idNum(), note["ItemID"].text().trimmed(), note["TranscriptionNum"].text().trimmed()});
    // the lock kept it open, so this is not expected; refused as gone rather than told as done
    if (rs.IsEOF() || rs["Changed"].toInt32() == 0)
        return QString();
    t.commit();
    return std::nullopt;
}
