#pragma once
#include <QDateTime>

namespace db {
class Connection;
}

namespace server {

// Bill lines of every kind and CDF rows: 126001 and 126003 with a CDF balance, 126006 with
// its CDF wholly utilized.
void seedDemoCdf(db::Connection &c, const QDateTime &now);

} // namespace server
