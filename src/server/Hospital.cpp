/*
 * Chooses the hospital database and opens it with its schema current. It seeds a new database with
 * demo data and registers the server procedures.
 */
#include "server/Hospital.h"
#include "platform/db/Connection.h"
#include "server/DemoHospital.h"
#include "server/PatientProcedures.h"
#include "server/RightsProcedures.h"
#include "server/Schema.h"
#include "server/ChartProcedures.h"
#include "server/UserProcedures.h"
#include "server/WardListProcedures.h"

#include <QDir>
#include <QStandardPaths>

namespace server {

QString defaultConnectionString()
{
    const QString env = qEnvironmentVariable("NURSERY_DB");
    // A blank NURSERY_DB counts as unset; a set value is returned trimmed.
    if (!env.trimmed().isEmpty())
        return env.trimmed();
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        base = QDir::homePath();
    // For example, a data location D gives sqlite:D/nursery/hospital.
    return QStringLiteral("sqlite:") + QDir(base).filePath(QStringLiteral("nursery/hospital"));
}

std::unique_ptr<db::Connection> openHospital(const QString &connectionString, bool demoIfNew)
{
    // Registration comes before the connection opens, so the procedures are in place before any
    // seeding runs.
    registerProcedures();
    auto c = db::Connection::open(connectionString);
    const int before = ensureSchema(*c);
    // A result of 0 from ensureSchema is taken as a database that was empty. The demo hospital is
    // seeded only then, only with demoIfNew, and at the current time.
    if (before == 0 && demoIfNew)
        seedDemoHospital(*c, QDateTime::currentDateTime());
    return c;
}

void registerProcedures()
{
    registerUserProcedures();
    registerPatientProcedures();
    registerRightsProcedures();
    registerWardListProcedures();
    registerChartProcedures();
}

} // namespace server
