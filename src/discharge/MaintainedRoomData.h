#pragma once
// The room an admission keeps on hold: read, changed and revoked on the shared connection.
// Every function throws db::DbError when its statement fails.
#include "foundation/admission/Admission.h"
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

// The held room `oldRoom` of `admission` replaced by `newRoom` at `rate`. False when `oldRoom`
// is no longer held (closed meanwhile): nothing changed. The admission gate's refusal
// (AdmissionChangedSince: she left, moved, or the nurse's transfer right is gone) and DbError
// leave nothing written either.
bool ChangeMaintainedRoom(const Admission &admission, const QString &newRoom, const QString &stationCode, db::Money rate,
                          const QString &userId, const QString &oldRoom);
// The held room `room` revoked ('C'), re-read under a lock in one transaction. False, with
// nothing written, when no room or another room is held now (closed or changed meanwhile);
// refused by the gate as the change is.
bool RevokeMaintainedRoom(const Admission &admission, const QString &userId, const QString &room);

// Why a change or revoke of the maintained room `room` of `baby` changed nothing, as the table
// holds it now, naming her, then `nothing` ("Nothing was revoked."): another room held now, the
// room closed (she was moved or discharged, or it was revoked) and by whom, or none held.
// DbError when the read fails.
QString WhyMaintainedRoomUnchanged(const Admission &baby, const QString &room, const QString &nothing);
