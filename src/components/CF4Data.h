#pragma once
#include <QString>

namespace db { class Connection; }

namespace components {

// True when the admission's PhilHealth CF4 is marked complete; False when it is not or has no
// record. DbError when the read fails.
bool isCF4Complete(db::Connection &c, const QString &idNum);

} // namespace components
