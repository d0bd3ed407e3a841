#pragma once
#include <QDateTime>

namespace db { class Connection; }

namespace server {

// The verified results the nursery waits to print, beside LB-20451 of 126003 (which gets its
// result row here): 126005's X-ray, ultrasound and CT results, a laboratory result of 126001,
// and an X-ray request of 126005 whose result never came; and 126001's laboratory results of
// its ER visit 126201B. Runs inside the demo hospital's transaction, after the results.
void seedDemoAutoPrint(db::Connection &c, const QDateTime &now);

} // namespace server
