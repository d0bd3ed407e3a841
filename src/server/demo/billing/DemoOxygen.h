#pragma once
#include <QDateTime>

namespace db {
class Connection;
}

namespace server {

// Oxygen items of section "OX" (the PSI oxygen, the tank and the hourly pipe) and the
// reading histories of four tanks: never read, used up, continuing and inconsistent.
void seedDemoOxygen(db::Connection &c, const QDateTime &now);

} // namespace server
