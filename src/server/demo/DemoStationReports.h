#pragma once
#include <QDateTime>

namespace db { class Connection; }

namespace server {

// The chart's report list (one row for every report code the chart prints, and one
// withdrawn row), the medicines and supplies posted to the first babies, and a few
// room transfers done in the past days.
void seedDemoStationReports(db::Connection &c, const QDateTime &now);

} // namespace server
