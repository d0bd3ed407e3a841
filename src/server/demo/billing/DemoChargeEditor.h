#pragma once
#include <QDateTime>

namespace db {
class Connection;
}

namespace server {

// The charge grid's items: department "NR" with services priced per rate class (one of
// section PRC, one with doctors' meals), the doctors' meals dialog on, a markup of 10 % for
// admission type "9" (admission 126002) and an HMO patient (126003) with its rate table row.
// Needs the revenue codes of seedDemoChecks and the doctors' fees of seedDemoExamCharges.
void seedDemoChargeEditor(db::Connection &c);

} // namespace server
