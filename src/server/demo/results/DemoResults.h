#pragma once
#include <QDateTime>

namespace db { class Connection; }

namespace server {

// The radiology results the chart's results tab shows beyond those of the clinical summary:
// the print details of 126005's results, and a second baby (126015, an apostrophe in the
// name) with X-ray, ultrasound and CT results, one ultrasound exam missing from the
// catalogue and one interpretation written as HTML; laboratory results of 126001 in every
// coloured section, another section and none, on two charge slips, and one of 126002. Runs inside the demo hospital's
// transaction, after the clinical summary's rows.
void seedDemoResults(db::Connection &c, const QDateTime &now);

} // namespace server
