/*
 * Finds the numbered DDL folders compiled into the program, reads the version the database
 * records, and applies each missing version in turn. Each version runs in its own transaction,
 * which ends by rewriting the version row, so a failed step leaves the last completed version
 * recorded.
 */
#include "server/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/ServerFunctions.h"

#include <QDir>
#include <QFile>

// Q_INIT_RESOURCE cannot be used inside a namespace, hence this global wrapper.
static void initSchemaResources() { Q_INIT_RESOURCE(schema); }

namespace server {

// Each version is a folder of DDL files named after their hospital database
// ("STATION.sql", "STATION-rights.sql"), written once in the PostgreSQL form and adapted
// by the connection's dialect. A later version only adds a folder.
int latestSchemaVersion()
{
    initSchemaResources();
    int v = 0;
    // Counts consecutive folders from v1: with v1, v2 and v4 present the result is 2.
    while (QDir(QStringLiteral(":/schema/v%1").arg(v + 1)).exists())
        ++v;
    return v;
}

// Splits on lines whose trimmed text ends with ';', dropping that ';'. A ';' in mid-line does not
// split, only whole lines starting with "--" are skipped, and trailing text without ';' becomes
// the last statement.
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
    if (!current.trimmed().isEmpty())
        out << current.trimmed();
    return out;
}

int schemaVersion(db::Connection &c)
{
    try {
        db::Recordset rs = c.Query(QStringLiteral("SELECT MAX(Version) AS Version FROM STATION.tbSchemaVersion"));
        // MAX over an empty table is null, which also counts as version 0.
        return rs.IsEOF() || rs["Version"].isNull() ? 0 : rs["Version"].toInt32();
    } catch (const db::DbError &) {
        return 0; // no version table: an empty database
    }
}

int ensureSchema(db::Connection &c)
{
    const int latest = latestSchemaVersion();
    const int found = schemaVersion(c);
    // A newer database is refused rather than used.
    if (found > latest)
        throw db::DbError(db::DbError::General,
                          QStringLiteral("The database is of a newer version (%1) than this program (%2).").arg(found).arg(latest));
    // Schemas and server functions are re-created on every start, even when no version is missing.
    if (c.dialect().databasesAreSchemas()) {
        for (const QString &name : db::hospitalDatabases())
            c.Execute(QStringLiteral("CREATE SCHEMA IF NOT EXISTS ") + name);
        db::installServerFunctions(c);
    }
    for (int v = found + 1; v <= latest; ++v) {
        db::Transaction t(c);
        const QDir dir(QStringLiteral(":/schema/v%1").arg(v));
        const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
        // Files run grouped by hospital database in hospitalDatabases() order, and within a
        // database by name. "STATION.sql" and "STATION-x.sql" match, but a file named after no
        // database never runs.
        for (const QString &name : db::hospitalDatabases()) {
            for (const QString &file : files) {
                if (file != name + QStringLiteral(".sql") && !file.startsWith(name + u'-'))
                    continue;
                QFile f(dir.filePath(file));
                if (!f.open(QIODevice::ReadOnly))
                    throw db::DbError(db::DbError::General, QStringLiteral("Cannot read %1.").arg(f.fileName()));
                for (const QString &stmt : statementsOf(c.dialect().schema(QString::fromUtf8(f.readAll()))))
                    c.Execute(stmt);
            }
        }
        // Delete then insert keeps a single version row.
        c.Execute(QStringLiteral("DELETE FROM STATION.tbSchemaVersion"));
        c.Execute(QStringLiteral("INSERT INTO STATION.tbSchemaVersion (Version) VALUES (?)"), {v});
        t.commit();
    }
    // Returns the version found before, not the one reached.
    return found;
}

} // namespace server
