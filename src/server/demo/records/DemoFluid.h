#pragma once
#include <QDateTime>

namespace db { class Connection; }

namespace server {

// The ward's own stock (NICU medicines and supplies, with their quantities on hand) and a
// day of fluid figures for baby 126001.
void seedDemoFluid(db::Connection &c, const QDateTime &now);

} // namespace server
