#pragma once
#include <QDateTime>

namespace db { class Connection; }

namespace server {

// Fills an empty hospital database with the demo hospital: settings, the NEONATAL ICU,
// nurses (log-in N001 / nicu holds every right), doctors, companies, rooms of several
// classes and about twenty patients. `now` anchors the admission dates.
void seedDemoHospital(db::Connection &c, const QDateTime &now);

} // namespace server
