#pragma once
#include <QString>
#include <memory>

namespace db { class Connection; }

namespace server {

// NURSERY_DB (sqlite:DIR or a postgresql:// address); otherwise an SQLite folder in the
// user's data directory.
QString defaultConnectionString();

// Opens the hospital database and brings its schema up to date. A database that was
// empty gets the demo hospital when `demoIfNew` is set.
std::unique_ptr<db::Connection> openHospital(const QString &connectionString, bool demoIfNew);

// Registers every server procedure (idempotent).
void registerProcedures();

} // namespace server
