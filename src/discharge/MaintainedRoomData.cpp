/*
 * Keeps the hold on an admission's former room through stored procedures on the shared connection.
 * Change and revoke each run in one transaction that first takes the admission through
 * AdmissionGate for a room transfer and then calls a procedure whose first row's "Updated" count
 * gives the answer. Revoke also re-reads the open hold under a row lock and compares its room
 * before writing anything. WhyMaintainedRoomUnchanged reads the table again afterwards to explain
 * a False answer to the nurse.
 */
#include "discharge/MaintainedRoomData.h"
#include "foundation/SharedConnection.h"
#include "foundation/admission/AdmissionGate.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

#include <QLocale>

namespace {

// True only when the procedure returned a row and its "Updated" column is above zero; an empty
// result counts as nothing changed.
bool updatedAny(const db::Recordset &rs)
{
    return !rs.IsEOF() && rs["Updated"].toInt32() > 0;
}

} // namespace

std::optional<MaintainedRoom> ReadMaintainedRoom(const QString &idNum)
{
    // Only the first row is read; no row at all means no room is held.
    const db::Recordset rs = SharedConnection().Call(QStringLiteral("STATION.sp_Nurse_Check_Maintained_Room"), {idNum});
    if (rs.IsEOF())
        return std::nullopt;
    return MaintainedRoom{rs["OldRoomID"].text(), rs["Station"].text(), db::Money::fromVariant(rs["RoomRate"].value())};
}

bool ChangeMaintainedRoom(const Admission &admission, const QString &newRoom, const QString &stationCode, db::Money rate,
                          const QString &userId, const QString &oldRoom)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    // Taken inside the transaction before any procedure runs, so a refusal by the gate throws
    // before anything is written.
    const db::AdmissionLock lock = AdmissionGate::take(c, admission, Act::RoomTransfer);
    // The new room and station code go trimmed and the rate goes as text; the old room lets the
    // procedure change only the hold that is still on that room.
    const bool changed = updatedAny(c.Call(lock, QStringLiteral("STATION.sp_Nurse_Change_Maintained_Room"),
                                           {lock.idNum(), newRoom.trimmed(), stationCode.trimmed(), rate.toString(), userId, oldRoom}));
    // Commits even when no row was counted as updated; the False answer then reports that nothing
    // changed.
    t.commit();
    return changed;
}

bool RevokeMaintainedRoom(const Admission &admission, const QString &userId, const QString &room)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    const db::AdmissionLock lock = AdmissionGate::take(c, admission, Act::RoomTransfer);
    // Only the open hold (RecordStatus empty or null), with the dialect's row-locking clause
    // appended, so the comparison below and the revoke see the same row.
    const db::Recordset held = c.Query(QStringLiteral("SELECT OldRoomID FROM STATION.tbNurseMaintainedRoom WHERE IDNum = ? "
                                                      "AND COALESCE(RecordStatus, '') = ''")
                                           + c.dialect().lockRows(),
                                       {lock.idNum()});
    // No open hold, or a different room, returns before the commit; the rooms compare trimmed, so
    // "NICU-2 " matches "NICU-2".
    if (held.IsEOF() || held["OldRoomID"].text().trimmed() != room.trimmed())
        return false;
    // The hold is closed with status 'C'.
    const bool revoked = updatedAny(c.Call(lock, QStringLiteral("STATION.sp_Nurse_Update_Maintained_Room"), {lock.idNum(), userId, QStringLiteral("C")}));
    t.commit();
    return revoked;
}

// The ORDER BY puts an open hold ahead of closed ones, and only the first row is read.
QString WhyMaintainedRoomUnchanged(const Admission &baby, const QString &room, const QString &nothing)
{
    // the open hold first: a baby holds one room at a time
    const db::Recordset rs = SharedConnection().Query(
        QStringLiteral("SELECT OldRoomID, RecordStatus, UpdatedBy, UpdateDate FROM STATION.tbNurseMaintainedRoom WHERE IDNum = ? "
                       "ORDER BY CASE WHEN COALESCE(RecordStatus, '') = '' THEN 0 ELSE 1 END"),
        {baby.idNum.trimmed()});
    if (rs.IsEOF())
        return baby.named() + QStringLiteral(" holds no maintained room now. ") + nothing;
    const QString held = rs["OldRoomID"].text().trimmed(), status = rs["RecordStatus"].text().trimmed().toUpper();
    // An empty UpdatedBy is named as "another station".
    const QString by = rs["UpdatedBy"].text().trimmed().isEmpty() ? QStringLiteral("another station") : rs["UpdatedBy"].text().trimmed();
    // The time is left out when UpdateDate is null.
    const QString at = rs["UpdateDate"].isNull()
                           ? QString()
                           : QStringLiteral(" at ") + QLocale::c().toString(rs["UpdateDate"].toDateTime(), QStringLiteral("MM/dd/yyyy hh:mm AP"));
    // An empty status means a hold is still open, but on a room other than `room`.
    if (status.isEmpty())
        return QStringLiteral("The maintained room of %1 is %2 now, not %3 (changed by %4%5). ").arg(baby.named(), held, room.trimmed(), by, at)
               + nothing;
    // 'R' reads as moved and 'D' as discharged; any other status reads as revoked.
    const QString why = status == u"R"   ? QStringLiteral("she was moved")
                        : status == u"D" ? QStringLiteral("she was discharged")
                                         : QStringLiteral("it was revoked");
    return QStringLiteral("The maintained room %1 of %2 was closed by %3%4: %5. ").arg(held, baby.named(), by, at, why) + nothing;
}
