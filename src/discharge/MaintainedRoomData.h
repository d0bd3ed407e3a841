#pragma once
// The room an admission keeps on hold: read, changed and revoked on the shared connection.
// Every function throws db::DbError when its statement fails.
#include "platform/db/values/Money.h"

#include <QString>
#include <optional>

struct MaintainedRoom {
    QString room;
    QString station; // the station's name
    db::Money rate;
};
// Nothing when no room is held.
std::optional<MaintainedRoom> ReadMaintainedRoom(const QString &idNum);

// The held room `oldRoom` replaced by `newRoom` at `rate`. False when `oldRoom` is no longer
// held (closed meanwhile): nothing changed.
bool ChangeMaintainedRoom(const QString &idNum, const QString &newRoom, const QString &stationCode, db::Money rate,
                          const QString &userId, const QString &oldRoom);
// The held room `room` revoked ('C'), re-read under a lock in one transaction. False, with
// nothing written, when no room or another room is held now (closed or changed meanwhile).
bool RevokeMaintainedRoom(const QString &idNum, const QString &userId, const QString &room);
