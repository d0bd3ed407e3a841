#pragma once
#include <QString>

namespace db { class Connection; }

namespace components {

// Offers the ward's usable rooms with who lies in each; the room picked, upper case, or ""
// when there is none or the nurse closed the window. DbError when the list cannot be read.
QString pickRoom(db::Connection &c);

} // namespace components
