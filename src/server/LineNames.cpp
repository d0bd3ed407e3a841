/*
 * Loads compiled-in SQL fragments that name a posted line's item, drops their comment lines and
 * caches each text for later calls.
 */
#include "server/LineNames.h"

#include <QFile>
#include <QStringList>
#include <stdexcept>

namespace server {

namespace {

// The file's SQL without its comment lines, as the report engine includes it.
QString included(const QString &name)
{
    QFile f(QStringLiteral(":/reports/") + name);
    if (!f.open(QIODevice::ReadOnly))
        throw std::logic_error("The program lacks its line naming SQL.");
    QStringList kept;
    for (const QString &line : QString::fromUtf8(f.readAll()).split(u'\n')) {
        const QString t = line.trimmed();
        // Lines are tested trimmed but kept as written, so a line with code and a trailing --
        // comment stays.
        if (!t.isEmpty() && !t.startsWith(u'#') && !t.startsWith(QLatin1String("--")))
            kept << line;
    }
    return kept.join(u'\n');
}

} // namespace

QString lineItemNameSql()
{
    // Read on the first successful call only; a missing resource throws on every call, since the
    // static is never set.
    static const QString sql = included(QStringLiteral("LineItemName.sql"));
    return sql;
}

QString lineRequestedSql()
{
    static const QString sql = included(QStringLiteral("LineRequested.sql"));
    return sql;
}

} // namespace server
