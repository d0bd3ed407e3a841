#pragma once

namespace db {
class Connection;
}

namespace server {

// Demo rows: admission 126012 under cash basis for endoscopy, 126015 with a flag without a
// value for it.
void seedDemoExamGate(db::Connection &c);

} // namespace server
