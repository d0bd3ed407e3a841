#pragma once

namespace db { class Connection; }

namespace server {

// The schema version this build expects.
int latestSchemaVersion();
// The version the database holds; 0 for an empty database.
int schemaVersion(db::Connection &c);
// Brings the database to the latest version, one version per transaction, keeping every
// row. Returns the version found before (0: the database was empty).
int ensureSchema(db::Connection &c);

} // namespace server
