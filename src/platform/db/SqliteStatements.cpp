/*
 * Keeps compiled SQLite queries keyed by the caller's SQL text, so a repeated text gets back its
 * forward-only query without compiling again.
 */
#include "platform/db/SqliteStatements.h"
#include "platform/db/Dialect.h"

#include <QSqlDatabase>

namespace db {

QSqlQuery *SqliteStatements::statement(const QString &sql, const Dialect &dialect, const QSqlDatabase &db, QSqlQuery &failed)
{
    if (const auto it = m_queries.constFind(sql); it != m_queries.cend())
        return it->get();
    if (m_queries.size() >= kMaxKept)
        m_queries.clear();
    auto q = std::make_shared<QSqlQuery>(db);
    q->setForwardOnly(true);
    // A refused query reaches the caller through failed and is never cached, so its text is
    // compiled again next time.
    if (!q->prepare(dialect.statement(sql))) {
        failed = std::move(*q);
        return nullptr;
    }
    m_queries.insert(sql, q);
    return q.get();
}

} // namespace db
