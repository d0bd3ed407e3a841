#pragma once
#include <QDateTime>

namespace db { class Connection; }

namespace server {

// The demo rows of the hemodialysis unit: a dozen dialyzers and one pending request of a
// demo baby. Runs inside the demo hospital's transaction, after its patients.
void seedDemoHemodialysis(db::Connection &c, const QDateTime &now);

} // namespace server
