#include "platform/db/postgres/PostgresStatements.h"

#include <QRegularExpression>

namespace db {

// Each "?" outside quoted texts and names becomes what `placeholder` makes of its number (1, 2, ...).
template <typename Placeholder>
static QString replacePlaceholders(const QString &sql, Placeholder placeholder)
{
    QString out;
    out.reserve(sql.size() + 16);
    QChar quote; // the quote of the text or name being read; null outside one
    int n = 0;
    for (const QChar ch : sql) {
        if (quote.isNull() && (ch == u'\'' || ch == u'"'))
            quote = ch;
        else if (ch == quote)
            quote = QChar(); // a doubled quote closes and opens again: the same
        if (ch == u'?' && quote.isNull())
            out += placeholder(++n);
        else
            out += ch;
    }
    return out;
}

// A statement that matches a typed pattern, or reads a number of rows it is given: the plan
// depends on the value (a prefix reads its names by the index, a leading wildcard reads them
// all; a few rows walk an index in the list's order, many are sorted), so a plan made once for
// any value, which the server may settle on after a few runs, could read the whole table for
// every search, or sort the whole list for a screenful.
static bool plannedForItsValues(const QString &sql)
{
    static const QRegularExpression valueParameter(QStringLiteral("\\b(LIKE|LIMIT)\\s+\\?"), QRegularExpression::CaseInsensitiveOption);
    return sql.contains(valueParameter);
}

PostgresStatements::Message PostgresStatements::message(const QString &sql)
{
    Message m;
    m.sql = sql;
    m.name = m_names.value(sql);
    const auto marked = [&sql] { return replacePlaceholders(sql, [](int n) { return u'$' + QString::number(n); }).toUtf8(); };
    // a statement the session holds matches no pattern: the text is read only when new to it
    if (m.name.isEmpty() && plannedForItsValues(sql)) {
        m.steps.push_back({PostgresStep::OneShot, {}, marked()});
        return m;
    }
    if (m.name.isEmpty()) {
        if (m_names.size() >= kMaxKept) {
            m.steps.push_back({PostgresStep::Bare, {}, QByteArrayLiteral("DEALLOCATE ALL")});
            m_names.clear();
        }
        m.name = QStringLiteral("nursery_%1").arg(++m_next);
        m.preparePart = int(m.steps.size());
        m.steps.push_back({PostgresStep::Prepare, m.name.toUtf8(), marked()});
    }
    m.steps.push_back({PostgresStep::Prepared, m.name.toUtf8(), {}});
    return m;
}

} // namespace db
