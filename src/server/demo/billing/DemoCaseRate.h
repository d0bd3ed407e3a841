#pragma once
#include <QDateTime>

namespace db { class Connection; }

namespace server {

// The demo PhilHealth case rates: the ICD catalogue, the case rates of its diagnoses and of
// the procedures, their packages (one that may be a second case rate split 70 / 30, one split
// without percentages, one never a second), the admission whose benefits billing has computed
// (126008), the coded diagnoses of the orders of 126010 and 126014, and the exchange
// transfusion posted to 126012. Runs inside the demo hospital's transaction.
void seedDemoCaseRate(db::Connection &c, const QDateTime &now);

} // namespace server
