#pragma once

namespace db { class Connection; }

namespace server {

// Moves the counters whose demo rows were written with numbers of their own past those
// numbers, so a first save never takes a number below or beside a demo row's. Runs last
// inside the demo hospital's transaction.
void seedDemoCounters(db::Connection &c);

} // namespace server
