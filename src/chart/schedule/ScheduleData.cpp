/*
 * Reads and writes the operation schedule through the shared connection, turning rows into plain
 * values for the tab. Both writes open a transaction and take the admission through the gate
 * before calling the procedure with the gate's lock. The gate check and the change therefore fall
 * in one transaction, which is committed only once the procedure has written.
 */
#include "chart/schedule/ScheduleData.h"
#include "foundation/SharedConnection.h"
#include "foundation/admission/AdmissionGate.h"
#include "foundation/TextBoxLimit.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"

QStringList ReadOperatingRooms()
{
    const db::Recordset rs = SharedConnection().Call(QStringLiteral("SCHEDULE.sp_List_ORRooms"));
    QStringList rooms;
    for (const db::NamedRow r : rs.named())
        rooms << (r["Room Name"].isNull() ? QString() : r["Room Name"].toString());
    return rooms;
}

int ScheduleRemarksLength()
{
    return TextBoxLimit(QStringLiteral("SCHEDULE.tbORSchedule"), QStringLiteral("Remarks"));
}

std::optional<ORSettings> ReadORSettings()
{
    const db::Recordset rs =
        SharedConnection().Query(QStringLiteral("SELECT StartTime, DayLength, ScheduleIncrement FROM SCHEDULE.tbORApplication"));
    // Only the first row is read; an empty table means no settings.
    if (rs.IsEOF())
        return std::nullopt;
    return ORSettings{rs["StartTime"].toDateTime().time(), rs["DayLength"].toInt32(), rs["ScheduleIncrement"].toInt32()};
}

std::vector<ORBooking> ReadDaySchedule(const QDate &day)
{
    const db::Recordset rs = SharedConnection().Call(QStringLiteral("SCHEDULE.sp_Get_ORSCHEDULE"), {day});
    std::vector<ORBooking> out;
    out.reserve(rs.rows().size());
    for (const db::NamedRow r : rs.named())
        out.push_back({r["RoomName"].toString(), db::parseStoredDateTime(r["StartTime"]), r["Length"].toInt(), r["Description"].toString(),
                       r["CategoryName"].isNull() ? QString() : r["CategoryName"].toString()});
    return out;
}

QDateTime ReadScheduleServerTime()
{
    return SharedConnection().Call(QStringLiteral("SCHEDULE.sp_Get_TransactionDate"))["Tdate"].toDateTime();
}

qint64 SaveScheduleRequest(const ORScheduleRequest &r)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    const db::AdmissionLock lock = AdmissionGate::take(c, r.admission, Act::ScheduleRequest);
    // The admission and hospital numbers come from the lock rather than from the request, so the
    // saved row names the admission the gate checked. The start is passed at two places in the
    // procedure's parameter list.
    const qint64 number = c.Call(lock, QStringLiteral("SCHEDULE.sp_Save_RequestORSchedule"),
                                 {r.start, r.details, r.start, lock.idNum(), r.employeeCode, r.procedureCode, r.surgeonCode,
                                  r.anesthesiologistCode, lock.hospNum(), r.stationCode, r.remarks})["RequestNum"]
                              .value()
                              .toLongLong();
    t.commit();
    return number;
}

db::Recordset ListScheduleRequests(const QString &stationCode)
{
    return SharedConnection().Call(QStringLiteral("SCHEDULE.sp_ListORSchedule_Request"), {stationCode});
}

std::optional<QString> RevokeScheduleRequest(const QString &idNum, const QString &employeeCode, const QString &number)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    const db::AdmissionLock lock = AdmissionGate::takeListed(c, idNum, Act::RequestRevoke);
    if (c.Call(lock, QStringLiteral("SCHEDULE.sp_Revoke_ORSchedule_Request"), {lock.idNum(), lock.hospNum(), employeeCode, number.trimmed()})["Revoked"]
            .toInt32()
        != 0) {
        t.commit();
        return std::nullopt;
    }
    // This is reached when the procedure revoked nothing: the stored status says why, and the
    // transaction ends without a commit since nothing was written. The number is trimmed as it was
    // for the revoke, and an unparsable one becomes 0 under QString::toLongLong.
    const db::Recordset now = c.Query(QStringLiteral("SELECT Status FROM SCHEDULE.tbORSchedule WHERE RequestNum = ?"), {number.trimmed().toLongLong()});
    return now.IsEOF() ? QString() : now["Status"].text().trimmed();
}
