#include "platform/db/ConnectionInfo.h"
#include "platform/db/DbError.h"

#include <QStringList>
#include <QUrl>

namespace db {

const QStringList &hospitalDatabases()
{
    static const QStringList names = {"STATION", "PATIENT_DATA", "BUILD_FILE", "INVENTORY", "BILLING",
                                      "MEDICARE", "RADIOLOGY", "LABORATORY", "SCHEDULE", "HEMODIALYSIS"};
    return names;
}

ConnectionInfo ConnectionInfo::parse(const QString &cs)
{
    ConnectionInfo info;
    const QString s = cs.trimmed();
    if (s.startsWith(QLatin1String("sqlite:"), Qt::CaseInsensitive)) {
        info.backend = Backend::SQLite;
        info.dataDir = s.mid(7);
        if (info.dataDir.isEmpty())
            throw DbError(DbError::Connect, QStringLiteral("The database folder is missing from \"%1\".").arg(cs));
        return info;
    }
    if (s.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)
        || s.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive)) {
        const QUrl url(s);
        if (!url.isValid() || url.host().isEmpty())
            throw DbError(DbError::Connect, QStringLiteral("The database address \"%1\" cannot be read.").arg(cs));
        info.backend = Backend::PostgreSQL;
        info.host = url.host();
        info.port = url.port(5432);
        info.database = url.path().mid(1);
        info.user = url.userName();
        info.password = url.password();
        if (info.database.isEmpty())
            info.database = QStringLiteral("hospital");
        return info;
    }
    throw DbError(DbError::Connect,
                  QStringLiteral("The database address \"%1\" is neither sqlite:FOLDER nor a postgresql:// address.").arg(cs));
}

QString ConnectionInfo::toString() const
{
    if (backend == Backend::SQLite)
        return QStringLiteral("sqlite:") + dataDir;
    QUrl url;
    url.setScheme(QStringLiteral("postgresql"));
    url.setHost(host);
    url.setPort(port);
    url.setPath(QLatin1Char('/') + database);
    url.setUserName(user);
    url.setPassword(password);
    return url.toString();
}

QString ConnectionInfo::serverName() const
{
    return backend == Backend::SQLite ? dataDir : host;
}

QString ConnectionInfo::databaseName() const
{
    return backend == Backend::SQLite ? QStringLiteral("hospital") : database;
}

} // namespace db
