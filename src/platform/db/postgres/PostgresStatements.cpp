#include "platform/db/postgres/PostgresStatements.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlField>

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

// A statement that matches a typed pattern: the plan depends on the pattern (a prefix reads
// its names by the index, a leading wildcard reads them all), so a plan made once for any
// value, which the server may settle on after a few runs, could read the whole table for
// every search.
static bool plannedForItsValues(const QString &sql)
{
    static const QRegularExpression likeParameter(QStringLiteral("\\bLIKE\\s+\\?"), QRegularExpression::CaseInsensitiveOption);
    return sql.contains(likeParameter);
}

PostgresStatements::Message PostgresStatements::message(const QString &sql, const QVariantList &params, const QSqlDriver &driver)
{
    QStringList values;
    values.reserve(params.size());
    for (const QVariant &p : params) {
        QSqlField f(QString(), p.metaType());
        if (!p.isNull())
            f.setValue(p);
        values << driver.formatValue(f);
    }
    Message m;
    m.sql = sql;
    m.name = m_names.value(sql);
    // a statement the session holds matches no pattern: the text is read only when new to it
    if (m.name.isEmpty() && plannedForItsValues(sql)) {
        // the values quoted as EXECUTE would have them, each in brackets so a sign stays a sign;
        // a mark without a value stays a parameter the server refuses, as EXECUTE would
        m.parts << replacePlaceholders(sql, [&values](int n) {
            return n <= values.size() ? u'(' + values[n - 1] + u')' : u'$' + QString::number(n);
        });
        return m;
    }
    if (m.name.isEmpty()) {
        if (m_names.size() >= kMaxKept) {
            m.parts << QStringLiteral("DEALLOCATE ALL");
            m_names.clear();
        }
        m.name = QStringLiteral("nursery_%1").arg(++m_next);
        m.preparePart = int(m.parts.size());
        m.parts << QStringLiteral("PREPARE %1 AS %2").arg(m.name, replacePlaceholders(sql, [](int n) { return u'$' + QString::number(n); }));
    }
    m.executePart = int(m.parts.size());
    m.parts << (values.isEmpty() ? QStringLiteral("EXECUTE ") + m.name
                                 : QStringLiteral("EXECUTE %1 (%2)").arg(m.name, values.join(QStringLiteral(", "))));
    return m;
}

} // namespace db
