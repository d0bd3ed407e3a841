#pragma once
#include <QDateTime>

namespace db { class Connection; }

namespace server {

// Demo rows that light each notice of the main window: a processed discharge past its time,
// a claim slip to print, verified results to print; the discharge orders of the checks'
// demo rows give the instruction sheet and the notice count. Runs inside the demo
// hospital's transaction, after the checks' rows.
void seedDemoPolls(db::Connection &c, const QDateTime &now);

} // namespace server
