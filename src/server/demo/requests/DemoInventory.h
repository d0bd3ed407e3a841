#pragma once
#include <QDateTime>

namespace db { class Connection; }

namespace server {

// Medicines, supplies, generics, prices, stock and dosages of the demo hospital; runs after
// the report demo rows, whose first items it completes.
void seedDemoInventory(db::Connection &c, const QDateTime &now);

} // namespace server
