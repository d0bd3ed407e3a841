#pragma once
#include <QDateTime>

namespace db { class Connection; }

namespace server {

// Demo vital signs of the first two admitted babies (every four hours over the last day),
// and contact precautions on the first, so its chart's precautions button blinks. Runs
// inside the demo hospital's transaction, after the admissions and the counters.
void seedDemoVitalSigns(db::Connection &c, const QDateTime &now);

} // namespace server
