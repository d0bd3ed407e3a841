#pragma once
#include <QString>
#include <vector>

namespace db { class Connection; }

namespace server {

// A baby lying in a room: an in-patient admitted to it and not discharged. The room list, the
// room transfer and the server's transfer procedure all ask through here, so they agree on who
// lies in a bed.
struct RoomOccupant {
    QString roomId, idNum, lastName, firstName;
    // "DOMINGO, BABY BOY (126013)"
    QString words() const;
};

// The occupants of `room` (letter case ignored), or of every room when `room` is empty, but
// for the admission `except`; by room, then admission number. DbError when the read fails.
std::vector<RoomOccupant> roomOccupants(db::Connection &c, const QString &room = {}, const QString &except = {});

// True when the room's class lets several babies lie in it: a ward, whose room holds several
// beds (the class's accommodation reads "WARD"). Private, semi-private and isolation rooms
// hold one baby each.
bool roomIsShared(db::Connection &c, const QString &room);

} // namespace server
