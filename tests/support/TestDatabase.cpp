#include "support/TestDatabase.h"
#include "platform/db/ConnectionInfo.h"
#include "platform/db/DbError.h"
#include "server/access/ApplicationGrants.h"
#include "server/hospital/Hospital.h"
#include "server/schema/Schema.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QUrl>

namespace testsupport {

static const char *kHostName = "WS-TEST";

bool TestDatabase::onPostgres()
{
    return qEnvironmentVariable("NURSERY_TEST_DB").compare(QLatin1String("postgres"), Qt::CaseInsensitive) == 0;
}

static QString pgAdminUri()
{
    const QString uri = qEnvironmentVariable("NURSERY_TEST_PG");
    if (uri.isEmpty())
        qFatal("NURSERY_TEST_DB=postgres needs NURSERY_TEST_PG, the admin address of the test server");
    return uri;
}

QString TestDatabase::pgAdminAddress(const QString &database)
{
    QUrl url(pgAdminUri());
    url.setPath(QLatin1Char('/') + database);
    return url.toString();
}

// Tests work as the workstations do: as an application role granted only what they need.
static const char *kAppRole = "nursery_test_app";
// The same grants and nothing more, for a test of what a workstation may not do.
static const char *kGrantedRole = "nursery_test_granted";
// A station's own log-in role, a member of the granted group, as each workstation of a hospital
// logs in: the server holds its writes to a nurse signed in on its session.
static const char *kStationRole = "nursery_test_station";
// The program under test logs in as a member of the fixtures' group, as a ward's workstation.
static const char *kProgramRole = "nursery_test_program";

static QString pgAppUriFor(const QString &database, const char *role = kAppRole)
{
    QUrl url(TestDatabase::pgAdminAddress(database));
    url.setUserName(QString::fromLatin1(role));
    url.setPassword(QString::fromLatin1(role));
    return url.toString();
}

// The schema is built once per test run into a template; each case copies it.
static QString schemaFingerprint()
{
    server::latestSchemaVersion(); // loads the schema files
    QStringList files;
    for (QDirIterator it(QStringLiteral(":/schema"), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        files << it.next();
    files.sort();
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // What createHospital installs and grants beside the schema files: bump it when that changes.
    hash.addData(QByteArrayLiteral("server functions and grants 11"));
    for (const QString &f : files) {
        QFile file(f);
        if (file.open(QIODevice::ReadOnly)) {
            hash.addData(f.toUtf8());
            hash.addData(file.readAll());
        }
    }
    return QString::fromLatin1(hash.result().toHex().left(12));
}

// The role works as a workstation, but also lays out each case: its fixtures add, change and
// remove rows the program only reads (nurses, rooms, settings) or never removes, and play
// another station's hand, so it may write every table but the counters and the schema
// version, and reads the password hashes a test checks. What the program itself may do is
// checked on openAsWorkstation's role, which holds the program's grants alone, and
// ApplicationGrantsTest holds those to the statements in src/.
static void allowFixtureRows(const QString &database)
{
    auto owner = db::Connection::open(TestDatabase::pgAdminAddress(database), QString::fromLatin1(kHostName));
    const QString role = QString::fromLatin1(kAppRole);
    for (const QString &name : db::hospitalDatabases())
        owner->Execute(QStringLiteral("GRANT INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %1 TO %2").arg(name.toLower(), role));
    QStringList fixed{QStringLiteral("STATION.tbSchemaVersion")};
    for (const server::GuardedTable &g : server::guardedTables())
        if (QLatin1String(g.function) == QLatin1String("advance_counter")) // a test sets one as the owner
            fixed << QString::fromLatin1(g.table);
    for (const QString &table : fixed)
        owner->Execute(QStringLiteral("REVOKE INSERT, UPDATE, DELETE ON %1 FROM %2").arg(table, role));
    for (const db::HiddenColumn &h : server::hiddenColumns())
        owner->Execute(QStringLiteral("GRANT SELECT ON %1 TO %2").arg(QLatin1String(h.table), role));
}

static QString pgTemplate(bool demo)
{
    static QString names[2];
    QString &name = names[demo ? 1 : 0];
    if (!name.isEmpty())
        return name;
    // Named by the schema's text, not only its version: a server kept between builds would
    // otherwise hand out a template made before a schema file changed. The demo template is
    // made on the day of the run, since its rows are dated from today.
    QString candidate = QStringLiteral("nursery_template_app_v%1_%2").arg(server::latestSchemaVersion()).arg(schemaFingerprint());
    if (demo)
        candidate += QStringLiteral("_demo_") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    auto admin = db::Connection::open(pgAdminUri(), QString::fromLatin1(kHostName));
    admin->Query(QStringLiteral("SELECT pg_advisory_lock(724301)"));
    try {
        for (const char *role : {kAppRole, kGrantedRole})
            if (admin->Query(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"), {QString::fromLatin1(role)}).isEmpty())
                admin->Execute(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%1'").arg(QString::fromLatin1(role)));
        if (admin->Query(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"), {QString::fromLatin1(kStationRole)}).isEmpty())
            admin->Execute(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%1' IN ROLE %2")
                               .arg(QString::fromLatin1(kStationRole), QString::fromLatin1(kGrantedRole)));
        if (admin->Query(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"), {QString::fromLatin1(kProgramRole)}).isEmpty())
            admin->Execute(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%1' IN ROLE %2")
                               .arg(QString::fromLatin1(kProgramRole), QString::fromLatin1(kAppRole)));
        if (admin->Query(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {candidate}).isEmpty()) {
            const QString building = candidate + QStringLiteral("_build");
            admin->Execute(QStringLiteral("DROP DATABASE IF EXISTS ") + building);
            admin->Execute(QStringLiteral("CREATE DATABASE ") + building);
            server::createHospital(TestDatabase::pgAdminAddress(building), demo, QString::fromLatin1(kAppRole));
            server::createHospital(TestDatabase::pgAdminAddress(building), false, QString::fromLatin1(kGrantedRole));
            allowFixtureRows(building);
            admin->Execute(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(building, candidate));
        }
    } catch (...) {
        admin->Query(QStringLiteral("SELECT pg_advisory_unlock(724301)"));
        throw;
    }
    admin->Query(QStringLiteral("SELECT pg_advisory_unlock(724301)"));
    name = candidate;
    return name;
}

static void buildSqliteHospital(const QString &dir, bool demo)
{
    if (demo) {
        server::createHospital(QStringLiteral("sqlite:") + dir, true, QString());
    } else {
        auto c = db::Connection::open(QStringLiteral("sqlite:") + dir, QString::fromLatin1(kHostName));
        server::ensureSchema(*c);
    }
}

// SQLite: the schema is built once into a folder; each case copies its files. Under ctest the
// folder NURSERY_TEST_HOSPITALS, emptied as the run starts, holds one template of each kind for
// every process of the run (a demo hospital takes far longer to build than to copy); elsewhere
// each process builds its own.
static QString sqliteTemplate(bool demo)
{
    static QString paths[2];
    static std::unique_ptr<QTemporaryDir> dirs[2];
    QString &path = paths[demo ? 1 : 0];
    if (!path.isEmpty())
        return path;
    const QString shared = qEnvironmentVariable("NURSERY_TEST_HOSPITALS");
    if (shared.isEmpty()) {
        std::unique_ptr<QTemporaryDir> &dir = dirs[demo ? 1 : 0];
        dir = std::make_unique<QTemporaryDir>();
        buildSqliteHospital(dir->path(), demo);
        path = dir->path();
        return path;
    }
    // The demo rows are dated from today: a run that passes midnight builds a new one.
    const QString name = demo ? QStringLiteral("demo_") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) : QStringLiteral("schema");
    QDir root(shared);
    if (!root.mkpath(QStringLiteral(".")))
        qFatal("cannot make the test hospitals' folder %s", qPrintable(shared));
    QLockFile lock(root.filePath(name + QStringLiteral(".lock")));
    lock.setStaleLockTime(0); // held while a hospital is built, however long that takes
    if (!lock.lock())
        qFatal("cannot lock the test hospitals' folder %s", qPrintable(shared));
    const QString ready = root.filePath(name);
    if (!QFileInfo::exists(ready)) {
        // built aside and renamed: a process that died half-way leaves no half a hospital
        QDir building(root.filePath(name + QStringLiteral("_build")));
        building.removeRecursively();
        if (!root.mkpath(building.path()))
            qFatal("cannot make %s", qPrintable(building.path()));
        buildSqliteHospital(building.path(), demo);
        if (!root.rename(building.path(), ready))
            qFatal("cannot rename %s", qPrintable(building.path()));
    }
    path = ready;
    return path;
}

TestDatabase::TestDatabase(Contents contents)
{
    server::registerProcedures();
    const bool demo = contents == Contents::Demo;
    if (onPostgres()) {
        static int counter = 0;
        const QString tmpl = pgTemplate(demo);
        m_pgName = QStringLiteral("t_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
        auto admin = db::Connection::open(pgAdminUri(), QString::fromLatin1(kHostName));
        // A file copy of the small template is about twice as quick as the default, which
        // writes every block of it to the log.
        admin->Execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 STRATEGY FILE_COPY").arg(m_pgName, tmpl));
        m_cs = pgAppUriFor(m_pgName);
    } else {
        const QString tmpl = sqliteTemplate(demo);
        m_dir = std::make_unique<QTemporaryDir>();
        const QDir from(tmpl);
        for (const QString &f : from.entryList({QStringLiteral("*.db")}, QDir::Files))
            QFile::copy(from.filePath(f), QDir(m_dir->path()).filePath(f));
        m_cs = QStringLiteral("sqlite:") + m_dir->path();
    }
    m_conn = db::Connection::open(m_cs, QString::fromLatin1(kHostName));
}

TestDatabase::~TestDatabase()
{
    m_conn.reset();
    if (!m_pgName.isEmpty()) {
        try {
            auto admin = db::Connection::open(pgAdminUri(), QString::fromLatin1(kHostName));
            admin->Execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_pgName));
        } catch (const db::DbError &e) {
            qWarning("could not drop test database %s: %s", qPrintable(m_pgName), qPrintable(e.description()));
        }
    }
}

void TestDatabase::executeAsOwner(db::Connection &c, const QString &sql, const QVariantList &params)
{
    asOwner(c, [&](db::Connection &owner) { owner.Execute(sql, params); });
}

void TestDatabase::asOwner(db::Connection &c, const std::function<void(db::Connection &owner)> &work)
{
    if (!onPostgres()) {
        work(c);
        return;
    }
    work(*db::Connection::open(pgAdminAddress(c.info().database), QString::fromLatin1(kHostName)));
}

std::unique_ptr<db::Connection> TestDatabase::openAsWorkstation(const QString &hostName) const
{
    if (!onPostgres())
        return openAnother(hostName);
    return db::Connection::open(pgAppUriFor(m_pgName, kGrantedRole), hostName);
}

QString TestDatabase::programConnectionString() const
{
    return onPostgres() ? pgAppUriFor(m_pgName, kProgramRole) : m_cs;
}

std::unique_ptr<db::Connection> TestDatabase::openAsStation(const QString &hostName) const
{
    if (!onPostgres())
        return openAnother(hostName);
    return db::Connection::open(pgAppUriFor(m_pgName, kStationRole), hostName);
}

std::unique_ptr<db::Connection> TestDatabase::openAnother(const QString &hostName) const
{
    return db::Connection::open(m_cs, hostName);
}

} // namespace testsupport
