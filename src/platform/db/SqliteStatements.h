#pragma once
#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <memory>

class QSqlDatabase;

namespace db {

class Dialect;

// SQLite statements compiled once per connection, by their SQL text, and run again with new
// values: compiling is most of a short read's time. A statement is reset after each run, so
// none holds a lock between runs.
class SqliteStatements {
public:
    // The compiled statement of `sql` (the caller's text, compiled as `dialect` writes it for
    // SQLite), or nullptr with `failed` holding SQLite's refusal; a refused text is not kept.
    QSqlQuery *statement(const QString &sql, const Dialect &dialect, const QSqlDatabase &db, QSqlQuery &failed);
    // Gives every statement back, before the connection closes.
    void clear() { m_queries.clear(); }

    // Beyond this many, all are given back (statements built with changing texts would
    // otherwise grow without end).
    static constexpr int kMaxKept = 300;

private:
    QHash<QString, std::shared_ptr<QSqlQuery>> m_queries;
};

} // namespace db
