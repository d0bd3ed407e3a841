#pragma once
#include <functional>

namespace db { class Connection; }

// THE connection of the system, owned by the user component and read afresh at each use.
// Start-up points this at the user component; tests point it at their database.
db::Connection &SharedConnection();
void setSharedConnectionProvider(std::function<db::Connection &()> provider);
bool hasSharedConnection();
// On a thread of its own (background readings), SharedConnection() answers `c` while it is
// set; nullptr: the provider's again.
void setThreadConnection(db::Connection *c);
