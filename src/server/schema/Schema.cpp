/*
 * Builds and upgrades the hospital databases from numbered DDL folders compiled in as Qt
 * resources. latestSchemaVersion counts the folders, and schemaVersion sorts the databases into
 * empty and filled before it reads the stored version. ensureSchema checks the version, then takes
 * the dialect's lock and checks it again. Inside one transaction it runs each missing version's
 * files for every database, installs the server functions and records the new version.
 */
#include "server/schema/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/ServerFunctions.h"
#include "platform/rules/LockedAdmission.h"
#include "platform/rules/MedicineLeft.h"
#include "server/access/SignedInWrites.h"
#include "server/procedures/users/UserProcedures.h"

#include <QDir>
#include <QFile>

// Q_INIT_RESOURCE cannot be used inside a namespace, so this wrapper at file scope registers the
// schema resources before any ":/schema" path is read.
static void initSchemaResources() { Q_INIT_RESOURCE(schema); }

namespace server {

// Each version is a folder of DDL files named after their hospital database
// ("STATION.sql", "STATION-rights.sql"), written once in the PostgreSQL form and adapted
// by the connection's dialect. A later version only adds a folder.
int latestSchemaVersion()
{
    initSchemaResources();
    int v = 0;
    // Counting stops at the first missing folder: with v1, v2 and v4 present it returns 2 and v4
    // is never seen.
    while (QDir(QStringLiteral(":/schema/v%1").arg(v + 1)).exists())
        ++v;
    return v;
}

// A statement ends only at a line whose trimmed text ends with ';', and that ';' is chopped off. A
// line starting with "--" is dropped whole, while a comment after code stays in the statement.
static QStringList statementsOf(const QString &text)
{
    QStringList out;
    QString current;
    for (const QString &line : text.split(u'\n')) {
        const QString t = line.trimmed();
        if (t.startsWith(QLatin1String("--")))
            continue;
        current += line + u'\n';
        if (t.endsWith(u';')) {
            current = current.trimmed();
            current.chop(1);
            out << current;
            current.clear();
        }
    }
    // Text after the last ';' still runs as one final statement.
    if (!current.trimmed().isEmpty())
        out << current.trimmed();
    return out;
}

static db::DbError unreadable(db::Connection &c, const QString &database, const QString &reason)
{
    return db::DbError(db::DbError::General,
                       QStringLiteral("The hospital database %1 (%2) cannot be read: %3").arg(database, c.info().whereIs(database), reason));
}

// Whether the first version gives database `name` tables: then every hospital holds some.
static bool givenTablesFromTheStart(const QString &name)
{
    initSchemaResources();
    const QDir first(QStringLiteral(":/schema/v1"));
    return !first.entryList({name + QStringLiteral(".sql"), name + QStringLiteral("-*.sql")}, QDir::Files).isEmpty();
}

int schemaVersion(db::Connection &c)
{
    QStringList empty, filled;
    for (const QString &name : db::hospitalDatabases()) {
        try {
            (c.Query(c.dialect().tableCount(name))["n"].toInt32() == 0 ? empty : filled) << name;
        } catch (const db::DbError &e) {
            throw unreadable(c, name, e.description());
        }
    }
    // Every database empty means a fresh hospital, version 0.
    if (filled.isEmpty())
        return 0;
    // A database that v1 never gives tables may still be empty, but one that v1 fills must not be.
    for (const QString &name : empty)
        if (givenTablesFromTheStart(name))
            throw unreadable(c, name, QStringLiteral("it holds no tables while the other databases do (an emptied or replaced file?)."));
    const QString station = db::hospitalDatabases().first();
    db::Recordset rs;
    try {
        rs = c.Query(QStringLiteral("SELECT MAX(Version) AS Version FROM STATION.tbSchemaVersion"));
    } catch (const db::DbError &e) {
        throw unreadable(c, station, e.description());
    }
    // MAX over an empty table still yields one row holding NULL, hence the null check.
    if (rs.IsEOF() || rs["Version"].isNull())
        throw unreadable(c, station, QStringLiteral("it holds no schema version."));
    return rs["Version"].toInt32();
}

static void refuseNewer(int found, int latest)
{
    if (found > latest)
        throw db::DbError(db::DbError::General,
                          QStringLiteral("The database is of a newer version (%1) than this program (%2).").arg(found).arg(latest));
}

// A file named "NAME-part.postgresql.sql" (or ".sqlite.sql") holds what only that backend
// builds (an index of a kind of its own): it runs there alone; every other file runs on both.
static bool forBackend(const QString &file, db::Backend backend)
{
    if (file.endsWith(QLatin1String(".sqlite.sql")))
        return backend == db::Backend::SQLite;
    return !file.endsWith(QLatin1String(".postgresql.sql")) || backend == db::Backend::PostgreSQL;
}

static void runVersion(db::Connection &c, int v)
{
    const QDir dir(QStringLiteral(":/schema/v%1").arg(v));
    const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString &name : db::hospitalDatabases()) {
        for (const QString &file : files) {
            // A file belongs to database NAME when it is "NAME.sql" or starts with "NAME-".
            // Databases run in hospitalDatabases order, and each database's files run in name
            // order.
            if ((file != name + QStringLiteral(".sql") && !file.startsWith(name + u'-')) || !forBackend(file, c.info().backend))
                continue;
            QFile f(dir.filePath(file));
            if (!f.open(QIODevice::ReadOnly))
                throw db::DbError(db::DbError::General, QStringLiteral("Cannot read %1.").arg(f.fileName()));
            // The dialect rewrites the whole file before it is split, so the split sees the
            // adapted text.
            for (const QString &stmt : statementsOf(c.dialect().schema(QString::fromUtf8(f.readAll()))))
                c.Execute(stmt);
        }
    }
}

int ensureSchema(db::Connection &c, const std::function<void()> &whenCreated, int upTo)
{
    // upTo only lowers the target: with 5 folders, upTo 3 gives 3 and upTo 7 gives 5.
    const int latest = upTo > 0 ? std::min(upTo, latestSchemaVersion()) : latestSchemaVersion();
    int found = schemaVersion(c);
    // This first check runs outside the transaction, so an already current database never waits
    // for the lock.
    refuseNewer(found, latest);
    if (found == latest)
        return found;
    db::Transaction t(c);
    if (const QString lock = c.dialect().schemaLock(); !lock.isEmpty())
        c.Query(lock);
    found = schemaVersion(c); // another workstation may have done it while this one waited
    refuseNewer(found, latest);
    if (found == latest) {
        t.commit();
        return found;
    }
    // The schemas and server functions are put in place before any version's DDL runs.
    if (c.dialect().databasesAreSchemas()) {
        for (const QString &name : db::hospitalDatabases())
            c.Execute(QStringLiteral("CREATE SCHEMA IF NOT EXISTS ") + name);
        db::installServerFunctions(c);
        installUserFunctions(c);
    }
    for (int v = found + 1; v <= latest; ++v)
        runVersion(c, v);
    // These are reinstalled after every upgrade, not only when the schema is created.
    installLockedAdmissionFunctions(c);
    installMedicineLeftFunction(c);
    installSignedInWrites(c);
    // The version table is kept to a single row holding the latest version.
    c.Execute(QStringLiteral("DELETE FROM STATION.tbSchemaVersion"));
    c.Execute(QStringLiteral("INSERT INTO STATION.tbSchemaVersion (Version) VALUES (?)"), {latest});
    // whenCreated runs before the commit, so whatever it writes commits or rolls back together
    // with the new schema.
    if (found == 0 && whenCreated)
        whenCreated();
    t.commit();
    // This returns the version found before the upgrade, not the version reached.
    return found;
}

} // namespace server
