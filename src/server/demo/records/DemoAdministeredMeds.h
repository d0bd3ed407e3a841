#pragma once
#include <QDateTime>

namespace db { class Connection; }

namespace server {

// Pharmacy issues on the stock card for babies 126001 and 126002, their medicine rows and
// a few administrations recorded against them.
void seedDemoAdministeredMeds(db::Connection &c, const QDateTime &now);

} // namespace server
