#pragma once
#include <QDateTime>

namespace db { class Connection; }

namespace server {

// The discharge instruction sheets of the two babies with discharge orders (126008, 126014)
// and the home care plan of 126014. Runs inside the demo hospital's transaction.
void seedDemoDischargeSheet(db::Connection &c, const QDateTime &now);

} // namespace server
