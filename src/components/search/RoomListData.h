#pragma once
#include "platform/db/Recordset.h"

namespace db { class Connection; }

namespace components {

// The ward's usable rooms, by room: Code (the room), Name (its station), Occupant (the babies
// lying in it, "LAST, FIRST (id)" joined by "; "). DbError when the read fails.
db::Recordset usableRoomsWithOccupants(db::Connection &c);

} // namespace components
