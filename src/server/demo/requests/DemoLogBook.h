#pragma once
#include <QDateTime>

namespace db { class Connection; }

namespace server {

// Demo operating procedures (revenue "DR") of the first baby, one of them revoked, so the
// nursery log book lists something. Runs inside the demo hospital's transaction, after the
// admissions.
void seedDemoLogBook(db::Connection &c, const QDateTime &now);

} // namespace server
