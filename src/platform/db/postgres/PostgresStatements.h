#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include "platform/db/postgres/PostgresWire.h"

#include <vector>

namespace db {

// PostgreSQL statements prepared once per session, by their SQL text, and run again by name.
// A statement the session has seen costs one round trip; a new one is prepared in the same
// message that runs it. Prepared statements outlive a failed statement and a rolled-back
// savepoint on the server, so one that failed is run again by name, never prepared twice.
// Values never enter a statement's text: they travel as parameters beside it.
class PostgresStatements {
public:
    // The steps of one message that runs `sql`: the session's statements given back when it
    // is too full, the Prepare of `sql` when the session has not seen it, and its run. A
    // statement matching a parameter with LIKE, or reading a LIMIT given as a parameter, is
    // never prepared: it runs as a one-shot unnamed statement, which the server plans for the
    // pattern typed or the rows asked.
    struct Message {
        std::vector<PostgresStep> steps;
        int preparePart = -1; // the index of the Prepare, -1 when the session has it or none is made
        QString sql, name;
    };
    Message message(const QString &sql);
    // The Prepare of `m` succeeded: the session now holds its statement.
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
