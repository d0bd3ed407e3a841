#pragma once
#include <QDateTime>

namespace db { class Connection; }

namespace server {

// The demo discharge orders as the order forms show them: the values of the processed
// (126008), sent (126014) and forwarded (126018) notices, a preliminary one for 126010, and
// the CF4 records. Runs inside the demo hospital's transaction, after the checks' and
// reports' rows.
void seedDemoDischargeOrder(db::Connection &c, const QDateTime &now);

} // namespace server
