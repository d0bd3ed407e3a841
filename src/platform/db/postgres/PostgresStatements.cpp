#include "platform/db/postgres/PostgresStatements.h"

#include <QSqlDriver>
#include <QSqlField>

namespace db {

// "?" becomes $1, $2, ... outside quoted texts and names, as the server's PREPARE wants.
static QString numberedPlaceholders(const QString &sql)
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
            out += u'$' + QString::number(++n);
        else
            out += ch;
    }
    return out;
}

PostgresStatements::Message PostgresStatements::message(const QString &sql, const QVariantList &params, const QSqlDriver &driver)
{
    Message m;
    m.sql = sql;
    m.name = m_names.value(sql);
    if (m.name.isEmpty()) {
        if (m_names.size() >= kMaxKept) {
            m.parts << QStringLiteral("DEALLOCATE ALL");
            m_names.clear();
        }
        m.name = QStringLiteral("nursery_%1").arg(++m_next);
        m.preparePart = int(m.parts.size());
        m.parts << QStringLiteral("PREPARE %1 AS %2").arg(m.name, numberedPlaceholders(sql));
    }
    QStringList values;
    values.reserve(params.size());
    for (const QVariant &p : params) {
        QSqlField f(QString(), p.metaType());
        if (!p.isNull())
            f.setValue(p);
        values << driver.formatValue(f);
    }
    m.executePart = int(m.parts.size());
    m.parts << (values.isEmpty() ? QStringLiteral("EXECUTE ") + m.name
                                 : QStringLiteral("EXECUTE %1 (%2)").arg(m.name, values.join(QStringLiteral(", "))));
    return m;
}

} // namespace db
