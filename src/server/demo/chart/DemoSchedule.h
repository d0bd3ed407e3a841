#pragma once
#include <QDateTime>

namespace db { class Connection; }

namespace server {

// The operating room of the demo hospital: four rooms, a day from 7:00 AM to 7:00 PM in
// 30-minute steps, surgical procedures of section "OR", confirmed bookings of other
// stations over the coming week, and the NIC station's pending, confirmed and revoked
// requests for the first admitted babies. Runs inside the demo hospital's transaction,
// after the admissions, doctors and nurses.
void seedDemoSchedule(db::Connection &c, const QDateTime &now);

} // namespace server
