#include "discharge/RoomTransferData.h"
#include "foundation/SharedConnection.h"
#include "foundation/admission/AdmissionGate.h"
#include "foundation/checks/PatientChecks.h"
#include "foundation/users/RightCodes.h"
#include "platform/db/Connection.h"

bool IsOxygenTankOpen(const QString &idNum)
{
    return !SharedConnection()
                .Query(QStringLiteral("SELECT IDNum FROM STATION.tbOpenClosetank WHERE IDNum = ? AND Status = 1"), {idNum.trimmed()})
                .IsEOF();
}

RoomOccupancy ReadRoomOccupancy(const QString &room, const QString &idNum)
{
    db::Connection &c = SharedConnection();
    return {server::roomOccupants(c, room, idNum), server::roomIsShared(c, room)};
}

QString RoomTakenText(const QString &room, const std::vector<server::RoomOccupant> &occupants)
{
    QStringList names;
    for (const server::RoomOccupant &o : occupants)
        names << o.words();
    return room.trimmed() + QStringLiteral(" is occupied by ") + names.join(QStringLiteral(" and ")) + u'.';
}

QString TransferRefusalText(const TransferRefusal &r, const QString &patientName, const QString &idNum, const QString &newRoom)
{
    const QString baby = patientName.trimmed() + QStringLiteral(" (") + idNum.trimmed() + u')';
    switch (r.kind) {
    case TransferRefusal::PendingTransfer:
        return kPendingRoomTransfer;
    case TransferRefusal::RoomTaken:
        return baby + QStringLiteral(" was not transferred: ") + RoomTakenText(newRoom, r.occupants)
               + QStringLiteral(" Nothing was changed; please choose another room.");
    }
    return {};
}

namespace {

// Inside the save's transaction, first of all: the admission as it is now under its row's lock
// (a discharge or another transfer of the baby waits here, or this one for it), and the
// signer's right for the move.
db::AdmissionLock takeAdmission(db::Connection &c, const RoomTransferEntry &e)
{
    return AdmissionGate::take(c, e.admission, Act::RoomTransfer, {rights::RoomTransfer, e.userId});
}

// Under the room's lock: a second station's transfer into the same room waits here, then finds
// the baby this one moved.
std::optional<TransferRefusal> roomTaken(db::Connection &c, const db::AdmissionLock &lock, const RoomTransferEntry &e)
{
    // keyed by the room, not a lock on its catalogue row: the workstations only read the rooms
    if (const QString lock = c.dialect().keyLock(); !lock.isEmpty())
        c.Query(lock, {QStringLiteral("room ") + e.newRoom.trimmed().toUpper()});
    std::vector<server::RoomOccupant> occupants = server::roomOccupants(c, e.newRoom, lock.idNum());
    for (const server::RoomOccupant &o : occupants)
        if (!e.sharedWith.contains(o.idNum))
            return TransferRefusal{TransferRefusal::RoomTaken, std::move(occupants)};
    return std::nullopt;
}

} // namespace

std::optional<TransferRefusal> WriteDirectTransfer(db::Connection &c, const db::AdmissionLock &lock, const RoomTransferEntry &e)
{
    if (HasPendingRoomTransfer(c, lock.idNum()))
        return TransferRefusal{TransferRefusal::PendingTransfer, {}};
    if (std::optional<TransferRefusal> taken = roomTaken(c, lock, e))
        return taken;
    c.Call(lock, QStringLiteral("STATION.sp_Nurse_RoomTransfer"),
           {lock.idNum(), e.newRoom, e.at, e.userId, e.rate.toString(), QStringLiteral("1"), e.stationCode});
    if (!c.Call(QStringLiteral("STATION.sp_Nurse_Check_Maintained_Room"), {lock.idNum()}).IsEOF())
        c.Call(lock, QStringLiteral("STATION.sp_Nurse_Update_Maintained_Room"), {lock.idNum(), e.userId, QStringLiteral("R")});
    return std::nullopt;
}

std::optional<TransferRefusal> SaveDirectTransfer(const RoomTransferEntry &e)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    std::optional<TransferRefusal> refused = WriteDirectTransfer(c, takeAdmission(c, e), e);
    if (!refused)
        t.commit();
    return refused;
}

std::optional<TransferRefusal> SaveTransferRequest(const RoomTransferEntry &e)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    const db::AdmissionLock lock = takeAdmission(c, e);
    if (std::optional<TransferRefusal> taken = roomTaken(c, lock, e))
        return taken;
    c.Call(lock, QStringLiteral("STATION.NurseReq_RmTransfer"),
           {lock.idNum(), e.newRoom, e.at, e.userId.trimmed(), e.rate.toString(), QStringLiteral("0")});
    t.commit();
    return std::nullopt;
}
