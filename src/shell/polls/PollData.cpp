/*
 * Each poll calls one stored procedure on the shared connection, passing the trimmed station code
 * where the procedure takes one, and looks at the first row only.
 */
#include "shell/polls/PollData.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"

namespace {

bool hasRows(const char *procedure, const QString &stationCode)
{
    // True when the call returns at least one row; the content of the rows is not read.
    return !SharedConnection().Call(QLatin1String(procedure), {stationCode.trimmed()}).IsEOF();
}

} // namespace

DischargesReady ReadDischargesReady(const QString &stationCode)
{
    const db::Recordset rs = SharedConnection().Call(QStringLiteral("STATION.sp_Nurse_Get_Patient_ForDischarge"), {stationCode.trimmed()});
    if (rs.IsEOF())
        return {};
    return {true, rs["Good Up To"].isNull() ? QDateTime() : rs["Good Up To"].toDateTime()};
}

bool HasClaimSlipsToPrint(const QString &stationCode)
{
    return hasRows("STATION.sp_Nurse_Get_Patient_ClaimSlip", stationCode);
}

bool HasInstructionSheetsDue(const QString &stationCode)
{
    return hasRows("STATION.sp_Nurse_Get_Patient_ForDischargeInstructions_MedicationSheet", stationCode);
}

bool HasResultsToPrint(const QString &stationCode)
{
    return hasRows("STATION.sp_Nurse_Get_ResultsAutoPrint", stationCode);
}

int ReadDischargeNoticeCount()
{
    const db::Recordset rs = SharedConnection().Call(QStringLiteral("STATION.spNICU_LoadDischargeNoticeCount"));
    return rs.IsEOF() ? 0 : rs["recCount"].toInt32();
}

qint64 MinuteBoundaries(const QDateTime &from, const QDateTime &to)
{
    auto minute = [](const QDateTime &t) {
        const qint64 s = t.toSecsSinceEpoch();
        // Integer division rounds toward zero, so negative seconds are shifted first: -1 s gives
        // (-60)/60 = -1, the minute before the epoch, rather than 0.
        return s >= 0 ? s / 60 : (s - 59) / 60;
    };
    return minute(to) - minute(from);
}
