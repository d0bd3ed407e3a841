#include "discharge/MaintainedRoomData.h"
#include "foundation/SharedConnection.h"
#include "foundation/admission/AdmissionGate.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

namespace {

bool updatedAny(const db::Recordset &rs)
{
    return !rs.IsEOF() && rs["Updated"].toInt32() > 0;
}

} // namespace

std::optional<MaintainedRoom> ReadMaintainedRoom(const QString &idNum)
{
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
    const db::AdmissionLock lock = AdmissionGate::take(c, admission, Act::RoomTransfer);
    const bool changed = updatedAny(c.Call(lock, QStringLiteral("STATION.sp_Nurse_Change_Maintained_Room"),
                                           {lock.idNum(), newRoom.trimmed(), stationCode.trimmed(), rate.toString(), userId, oldRoom}));
    t.commit();
    return changed;
}

bool RevokeMaintainedRoom(const Admission &admission, const QString &userId, const QString &room)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    const db::AdmissionLock lock = AdmissionGate::take(c, admission, Act::RoomTransfer);
    const db::Recordset held = c.Query(QStringLiteral("SELECT OldRoomID FROM STATION.tbNurseMaintainedRoom WHERE IDNum = ? "
                                                      "AND COALESCE(RecordStatus, '') = ''")
                                           + c.dialect().lockRows(),
                                       {lock.idNum()});
    if (held.IsEOF() || held["OldRoomID"].text().trimmed() != room.trimmed())
        return false;
    const bool revoked = updatedAny(c.Call(lock, QStringLiteral("STATION.sp_Nurse_Update_Maintained_Room"), {lock.idNum(), userId, QStringLiteral("C")}));
    t.commit();
    return revoked;
}
