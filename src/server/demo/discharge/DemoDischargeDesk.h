#pragma once
#include <QDateTime>

namespace db { class Connection; }

namespace server {

// The demo discharge notices as the ward clears them: the nurses who gave the open notices
// of 126008 and 126014, a notice of 126012 the ward has cleared, and one of 126017 without a
// notice time; the results and dispositions offered, the desk's lists off. Runs inside the demo hospital's transaction, after the discharge orders' rows.
void seedDemoDischargeDesk(db::Connection &c, const QDateTime &now);

} // namespace server
