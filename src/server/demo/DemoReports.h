#pragma once
#include <QDateTime>

namespace db { class Connection; }

namespace server {

// The demo rows the main menu's reports show: the item master, a few days of the ward's
// requests, administered medicines and station logs, and a baby discharged today.
void seedDemoReports(db::Connection &c, const QDateTime &now);

} // namespace server
