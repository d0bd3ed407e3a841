#pragma once
#include <QDateTime>

namespace db {
class Connection;
}

namespace server {

// 126014's account invoiced: the receivable search leaves it out.
void seedDemoReceivable(db::Connection &c, const QDateTime &now);

} // namespace server
