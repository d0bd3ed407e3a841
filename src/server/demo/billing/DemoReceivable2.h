#pragma once

namespace db {
class Connection;
}

namespace server {

// The late-charge look-ups' rows: AR codes of stations "ICU" (mode 2) and "ERM" (mode 1) for
// every department, and out-patient prices for the first pharmacy items and a supply.
void seedDemoReceivableLookUps(db::Connection &c);

} // namespace server
