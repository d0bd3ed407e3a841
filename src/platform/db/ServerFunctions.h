#pragma once

namespace db {

class Connection;

// Creates, on a PostgreSQL database, the server functions the system's SQL calls, under
// the names SQLite gets from installSqliteFunctions: GETDATE(), HOST_NAME(), ISNULL(a, b),
// DATEDIFF(unit, a, b). Idempotent. Nothing to do on SQLite.
void installServerFunctions(Connection &c);

} // namespace db
