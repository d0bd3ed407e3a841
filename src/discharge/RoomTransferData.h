#pragma once
// The room transfer's reads and writes on the shared connection, free of widgets. Every
// function throws db::DbError when its statement fails.
#include "discharge/MaintainedRoomData.h"
#include "foundation/admission/Admission.h"
#include "platform/db/values/Money.h"
#include "platform/rules/RoomOccupants.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace db { class AdmissionLock; class Connection; }

// True while an oxygen tank of the admission is open. Unlike the post-charges window's
// HasOpenTank, a failing query throws: the transfer must not pass an unasked check.
bool IsOxygenTankOpen(const QString &idNum);

struct RoomTransferEntry {
    Admission admission; // as the window read it: her room is where the window found her
    QString newRoom;
    QDateTime at; // the transfer's moment, whole seconds
    QString userId; // the nurse who signed: she holds the transfer right at the save
    db::Money rate; // halved already for an added bed
    QString stationCode;
    // The babies the nurse agreed to share a ward room with (admission numbers); anyone else in
    // the room refuses the transfer.
    QStringList sharedWith;
};

// Why a transfer or a request was refused inside its transaction (nothing written). A baby
// moved or discharged since the window read her is the admission gate's refusal.
struct TransferRefusal {
    enum Kind {
        PendingTransfer,
        RoomTaken, // another baby lies in the new room
    } kind;
    std::vector<server::RoomOccupant> occupants = {}; // RoomTaken: who lies there now
};
// What the nurse is told of a refusal of the transfer of `patientName` (admission `idNum`) to
// `newRoom`.
QString TransferRefusalText(const TransferRefusal &r, const QString &patientName, const QString &idNum, const QString &newRoom);

// Who lies in `room` now but the admission `idNum`, and whether the room's class lets babies
// share it: what the room check asks before the nurse confirms.
struct RoomOccupancy {
    std::vector<server::RoomOccupant> occupants;
    bool shared = false;
};
RoomOccupancy ReadRoomOccupancy(const QString &room, const QString &idNum);
// "NICU-ISO1 is occupied by DOMINGO, BABY BOY (126013)."
QString RoomTakenText(const QString &room, const std::vector<server::RoomOccupant> &occupants);

// The direct transfer in the caller's transaction on `c`, for the admission `lock` holds: the
// admission moved with its done row, and a maintained room closed with 'R'. Refused, with
// nothing written, while a room-transfer request of the admission is pending (only the
// admitting department processes or cancels it, and moving the baby past it would let it move
// her again later), and when the new room, locked next, holds a baby not in `sharedWith`.
std::optional<TransferRefusal> WriteDirectTransfer(db::Connection &c, const db::AdmissionLock &lock, const RoomTransferEntry &e);
// The same in its own transaction, the admission taken through the gate first: all of it kept
// (none), refused as above, AdmissionChangedSince (nothing written) when she left the ward or
// her room since the window read her, or the logged-in nurse or the signer lacks the transfer
// right now, or (DbError) none.
std::optional<TransferRefusal> SaveDirectTransfer(const RoomTransferEntry &e);
// A pending request to the admitting department; nothing else changes. Refused (nothing
// written) as the direct transfer is for the admission and the new room.
std::optional<TransferRefusal> SaveTransferRequest(const RoomTransferEntry &e);
