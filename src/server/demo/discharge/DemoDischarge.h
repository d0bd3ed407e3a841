#pragma once
#include <QDateTime>

namespace db { class Connection; }

namespace server {

// The demo rows of the discharge: the result and disposition codes, and a room kept on hold
// for 126008 (whose discharge order Billing has processed). Runs inside the demo hospital's
// transaction, after its patients.
void seedDemoDischarge(db::Connection &c, const QDateTime &now);

} // namespace server
