#include "records/transcription/TranscriptionData.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"
#include "platform/db/Counter.h"

QString SaveTranscriptionNotes(const TranscriptionSave &s, const std::vector<TranscriptionRow> &rows)
{
    if (rows.empty())
        return {};
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    // take answers the value after the step; the number is the one before it
    const QString number = QStringLiteral("AS") + QString::number(db::take(c, db::counters::TranscriptionNum) - 1);
    const QString when = s.when.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    for (const TranscriptionRow &r : rows)
        c.Call(QStringLiteral("STATION.sp_Nurse_SaveTranscriptionNote"),
               {s.hospNum, s.idNum, QStringLiteral("I"), r.code, r.amount, r.quantity, r.dosage, QStringLiteral(" "), when,
                QStringLiteral("PH"), s.doctor, QStringLiteral(" "), s.userId, r.remarks, r.description, s.stationId,
                QStringLiteral("Y"), r.genericMarker.trimmed(), number, s.room});
    t.commit();
    return number;
}

db::Recordset LoadTranscriptionStatus(const QString &idNum)
{
    return SharedConnection().Call(QStringLiteral("STATION.sp_Nurse_TranscriptionStatus"), {idNum.trimmed()});
}

bool RevokeTranscriptionNote(const QString &idNum, const QString &code, const QString &number)
{
    const db::Recordset rs =
        SharedConnection().Call(QStringLiteral("STATION.sp_Nurse_RevokeTranscriptionNotes"), {idNum.trimmed(), code.trimmed(), number.trimmed()});
    return !rs.IsEOF() && rs["Changed"].toInt32() > 0;
}
