#pragma once
#include <QString>
#include <memory>

namespace db { class Connection; }

namespace server {

// The embedded hospital: an SQLite folder in the user's data directory.
QString embeddedConnectionString();
// NURSERY_DB (sqlite:DIR or a postgresql:// address); otherwise the embedded hospital.
QString defaultConnectionString();

enum class HospitalOpen {
    Existing,       // a workstation: the hospital must be there and current
    Create,         // created or upgraded when needed
    CreateWithDemo, // as Create, and a hospital created now gets the demo rows
};

// Opens the hospital database for a workstation; changes nothing when its schema is current.
// Existing: DbError(NotFound) naming the create command when the address holds no hospital
// (a missing folder is not created) or an older one. Create modes: creates or upgrades it
// (see ensureSchema). DbError naming the database and its file when one is damaged or
// unreadable; DbError(Connect) when the server cannot be reached.
std::unique_ptr<db::Connection> openHospital(const QString &connectionString, HospitalOpen mode);

// The administrator's step, run as the database's owner: creates or upgrades the hospital at
// `connectionString` (with `demo`, a hospital created now gets the demo rows) and grants the
// workstations' role `appRole` what they need (PostgreSQL). Returns what was done, as a
// sentence. DbError when any step fails; a failed creation leaves nothing behind.
QString createHospital(const QString &connectionString, bool demo, const QString &appRole);

// The command that creates a hospital, as messages name it.
QString createHospitalCommand();

// Registers every server procedure (idempotent).
void registerProcedures();

} // namespace server
