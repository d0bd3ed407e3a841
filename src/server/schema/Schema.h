#pragma once
#include <functional>

namespace db { class Connection; }

namespace server {

// The schema version this build expects.
int latestSchemaVersion();
// The version the database holds; 0 when it holds no schema yet (no hospital database holds
// a table). Reads only. DbError(General) naming the database and its file when the schema is
// partial or cannot be read (an emptied or damaged file, a missing table, no permission): that
// is never taken for an empty database.
int schemaVersion(db::Connection &c);
// Brings the database to the latest version, keeping every row; changes nothing when it is
// current. Creating or upgrading runs in one transaction under a lock that serialises it
// across workstations, and reads the version again once the lock is held, so only one of
// several simultaneous first starts creates the schema; `whenCreated` runs inside that
// transaction when the schema was created from nothing. Returns the version found (0: this
// call created the schema). DbError as schemaVersion, or when the database is newer than this
// program; nothing is changed then. `upTo` stops at an earlier version (a test's older
// hospital, to upgrade afterwards); 0 is the latest.
int ensureSchema(db::Connection &c, const std::function<void()> &whenCreated = {}, int upTo = 0);

} // namespace server
