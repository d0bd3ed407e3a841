#pragma once
#include <QDateTime>

namespace db {
class Connection;
}

namespace server {

// 126014's account invoiced: the receivable search leaves it out. 126003's cash assessments:
// one open, one given (an official receipt written) and one revoked.
void seedDemoReceivable(db::Connection &c, const QDateTime &now);

} // namespace server
