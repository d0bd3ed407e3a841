#pragma once
#include <QDateTime>

namespace db { class Connection; }

namespace server {

// The demo rows of the chart's request grids: pending, processed and resulted requests of
// a few admissions, a clinical assessment and a remote control not yet credited. Runs
// inside the demo hospital's transaction, after its patients.
void seedDemoRequests(db::Connection &c, const QDateTime &now);

} // namespace server
