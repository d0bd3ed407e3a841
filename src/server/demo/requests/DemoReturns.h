#pragma once
#include <QDateTime>

namespace db {
class Connection;
}

namespace server {

// Returns for admission 126001: supplies issued on slips S0510 and S0511, an adjusted line
// of ampicillin on slip S0500, a line of ampicillin returned under CM0001 beside the landed
// one, CM0001's bill adjustment note, the classification "I" of the IV fluids, and return
// requests of credit memo CM0002 (the counter past it): one pending, one processed by the
// pharmacy; and the transcription counter's row. Needs the items of seedDemoInventory and the issues of seedDemoSummary.
void seedDemoReturns(db::Connection &c, const QDateTime &now);

} // namespace server
