#pragma once
#include <QDateTime>

namespace db { class Connection; }

namespace server {

// The demo rows of the patient checks and look-ups: revenue codes with their stock
// locations and receivable codes, a pending room transfer, discharge orders and a
// department clearance. Runs inside the demo hospital's transaction, after its patients.
void seedDemoChecks(db::Connection &c, const QDateTime &now);

} // namespace server
