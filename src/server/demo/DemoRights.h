#pragma once
#include <QDateTime>

namespace db { class Connection; }

namespace server {

// The demo hospital's standard cancellation remarks and a few days of the nurses' logged
// transactions, ending at `now`.
void seedDemoRights(db::Connection &c, const QDateTime &now);

} // namespace server
