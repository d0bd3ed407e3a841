#pragma once
#include <QString>
#include <QStringList>

namespace db {

enum class Backend { SQLite, PostgreSQL };

// Where the hospital database is: "sqlite:DIR" (one file per database in DIR) or a
// PostgreSQL URI "postgresql://user:password@host:port/database" (user and password may also
// come as "?user=...&password=...").
struct ConnectionInfo {
    Backend backend = Backend::SQLite;
    QString dataDir;   // SQLite
    QString host;      // PostgreSQL
    int port = 5432;
    QString database;
    QString user;
    QString password;
    // Driver options of the address ("sslmode=require"); user= and password= fill the two above.
    QStringList options;

    static ConnectionInfo parse(const QString &connectionString); // DbError(Connect) when unreadable
    // With `masked`, a password shows as "****"; the address itself is the same.
    QString toString(bool masked = false) const;
    // The address as it may be shown or logged: the password between "://user:" and "@"
    // (and any password= option) replaced by "****". Works on any text, readable or not;
    // text without a password comes back unchanged.
    static QString masked(const QString &connectionString);
    // The server name shown to nurses and handed to reports: host, or the SQLite folder.
    QString serverName() const;
    // Where hospital database `name` lives, for a message: "file DIR/NAME.db", or
    // "schema name of database D on HOST".
    QString whereIs(const QString &name) const;
    // The database name shown beside it: the database, or "hospital" (the SQLite main file).
    QString databaseName() const;
};

// The ten databases of the hospital, in the order they are attached or created.
const QStringList &hospitalDatabases();

} // namespace db
