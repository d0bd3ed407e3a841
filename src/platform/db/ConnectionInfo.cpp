#include "platform/db/ConnectionInfo.h"
#include "platform/db/DbError.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

namespace db {

const QStringList &hospitalDatabases()
{
    static const QStringList names = {"STATION", "PATIENT_DATA", "BUILD_FILE", "INVENTORY", "BILLING",
                                      "MEDICARE", "RADIOLOGY", "LABORATORY", "SCHEDULE", "HEMODIALYSIS"};
    return names;
}

namespace {
const QString kMask = QStringLiteral("****");
} // namespace

QString ConnectionInfo::masked(const QString &connectionString)
{
    QString s = connectionString;
    if (s.trimmed().startsWith(QLatin1String("sqlite:"), Qt::CaseInsensitive))
        return s; // a folder, never a secret
    const qsizetype scheme = s.indexOf(QLatin1String("://"));
    if (scheme >= 0) {
        // the last '@' ends the user part: an unencoded '@' in a password must not leak its tail
        const qsizetype start = scheme + 3;
        const qsizetype at = s.lastIndexOf(u'@');
        const qsizetype colon = at > start ? s.indexOf(u':', start) : -1;
        if (colon >= 0 && colon < at && at > colon + 1)
            s.replace(colon + 1, at - colon - 1, kMask);
    }
    static const QRegularExpression option(QStringLiteral("([?&]password=)[^&]*"), QRegularExpression::CaseInsensitiveOption);
    s.replace(option, QStringLiteral("\\1") + kMask);
    return s;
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
            throw DbError(DbError::Connect, QStringLiteral("The database address \"%1\" cannot be read.").arg(masked(cs)));
        info.backend = Backend::PostgreSQL;
        info.host = url.host();
        info.port = url.port(5432);
        info.database = url.path().mid(1);
        info.user = url.userName();
        info.password = url.password();
        // libpq's way: options after '?' name the log-in too (in any case, as typed by hand);
        // the rest reach the driver as they are.
        for (const auto &[key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
            if (key.compare(QLatin1String("user"), Qt::CaseInsensitive) == 0)
                info.user = value;
            else if (key.compare(QLatin1String("password"), Qt::CaseInsensitive) == 0)
                info.password = value;
            else
                info.options << key + u'=' + value;
        }
        if (info.database.isEmpty())
            info.database = QStringLiteral("hospital");
        return info;
    }
    throw DbError(DbError::Connect,
                  QStringLiteral("The database address \"%1\" is neither sqlite:FOLDER nor a postgresql:// address.").arg(masked(cs)));
}

QString ConnectionInfo::toString(bool masked) const
{
    if (backend == Backend::SQLite)
        return QStringLiteral("sqlite:") + dataDir;
    QUrl url;
    url.setScheme(QStringLiteral("postgresql"));
    url.setHost(host);
    url.setPort(port);
    url.setPath(QLatin1Char('/') + database);
    url.setUserName(user);
    url.setPassword(masked && !password.isEmpty() ? kMask : password);
    if (!options.isEmpty())
        url.setQuery(options.join(u'&'));
    return url.toString();
}

QString ConnectionInfo::serverName() const
{
    return backend == Backend::SQLite ? dataDir : host;
}

QString ConnectionInfo::whereIs(const QString &name) const
{
    if (backend == Backend::SQLite)
        return QStringLiteral("file ") + QDir(dataDir).filePath(name + QStringLiteral(".db"));
    return QStringLiteral("schema %1 of database %2 on %3").arg(name.toLower(), database, host);
}

QString ConnectionInfo::databaseName() const
{
    return backend == Backend::SQLite ? QStringLiteral("hospital") : database;
}

} // namespace db
