#pragma once
#include <QDateTime>

namespace db { class Connection; }

namespace server {

// The station's eight billing checklist items, and the pending birth certificate and
// mother's ID of Baby RAMIREZ (126012).
void seedDemoCaseRateChecklist(db::Connection &c, const QDateTime &now);

} // namespace server
