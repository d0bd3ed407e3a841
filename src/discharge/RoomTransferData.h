#pragma once
// The room transfer's reads and writes on the shared connection, free of widgets. Every
// function throws db::DbError when its statement fails.
#include "discharge/MaintainedRoomData.h"
#include "platform/db/Money.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace db { class Connection; }

// True while an oxygen tank of the admission is open. Unlike the post-charges window's
// HasOpenTank, a failing query throws: the transfer must not pass an unasked check.
bool IsOxygenTankOpen(const QString &idNum);

struct RoomTransferEntry {
    QString idNum;
    QString newRoom;
    QDateTime at; // the transfer's moment, whole seconds
    QString userId;
    db::Money rate; // halved already for an added bed
    QString stationCode;
};

// The direct transfer in the caller's transaction (a guard must be open on `c`): the
// admission moved with its done row, and a maintained room closed with 'R'. False, with
// nothing written, while a room-transfer request of the admission is pending: only the
// admitting department processes or cancels it, and moving the baby past it would let it
// move her again later.
bool WriteDirectTransfer(db::Connection &c, const RoomTransferEntry &e);
// The same in its own transaction: all of it kept (True), refused as above (False), or
// (DbError) none.
bool SaveDirectTransfer(const RoomTransferEntry &e);
// A pending request to the admitting department; nothing else changes.
void SaveTransferRequest(const RoomTransferEntry &e);
