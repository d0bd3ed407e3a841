#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>

class QSqlDriver;

namespace db {

// PostgreSQL statements prepared once per session, by their SQL text, and run again by name.
// A statement the session has seen costs one round trip; a new one is prepared in the same
// message that runs it. Prepared statements outlive a failed statement and a rolled-back
// savepoint on the server, so one that failed is run again by name, never prepared twice.
class PostgresStatements {
public:
    // The parts of one message that runs `sql` with `params` (already in bindable form):
    // PREPARE when the session has not seen `sql` (a too-full session is emptied first),
    // then EXECUTE with the values quoted by `driver`, as Qt's own binding does. A statement
    // matching a parameter with LIKE is never prepared: it runs as itself with the values
    // quoted in place, so the server plans it for the pattern typed.
    struct Message {
        QStringList parts;
        int executePart = 0; // the index of the EXECUTE (or of the statement run as itself) in parts
        int preparePart = -1; // the index of the PREPARE, -1 when the session has it or none is made
        QString sql, name;
    };
    Message message(const QString &sql, const QVariantList &params, const QSqlDriver &driver);
    // The PREPARE of `m` succeeded: the session now holds its statement.
    void prepared(const Message &m) { m_names.insert(m.sql, m.name); }
    // A new session holds none of them.
    void forget() { m_names.clear(); }
    int count() const { return int(m_names.size()); }

    // Beyond this many, the session gives all back (statements built with changing texts
    // would otherwise fill it).
    static constexpr int kMaxKept = 500;

private:
    QHash<QString, QString> m_names; // SQL text -> prepared statement's name
    int m_next = 0; // names are never reused within a session, even after DEALLOCATE ALL
};

} // namespace db
