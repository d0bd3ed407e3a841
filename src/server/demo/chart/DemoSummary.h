#pragma once
#include <QDateTime>

namespace db { class Connection; }

namespace server {

// What the clinical summary of two babies shows: medicines the pharmacy issued and radiology
// results of admission 126005 and of its earlier out-patient visit 126202B, and a few
// medicines of admission 126001. Runs inside the demo hospital's transaction, after the
// admissions and the inventory.
void seedDemoSummary(db::Connection &c, const QDateTime &now);

} // namespace server
