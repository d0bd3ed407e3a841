#pragma once
#include <QDateTime>

namespace db {
class Connection;
}

namespace server {

// Oxygen in the post-charges window: department "OX" in the department list, the tank item
// named by NICUOXTankItemCode with tank tracking on, and posted charges of admission 126001
// at station NIC (a returned line, an open and a closed tank, a tank line posted by AUTO).
// Needs the oxygen items of seedDemoOxygen and the medicines of seedDemoInventory.
void seedDemoPostCharges(db::Connection &c, const QDateTime &now);

} // namespace server
