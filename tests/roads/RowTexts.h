#pragma once
// The rows a road checks in the database, as short texts that a comparison prints whole.
#include "platform/db/Connection.h"

#include <QStringList>

namespace roads {

// Each row of `sql` as its values trimmed and joined by blanks, "-" for a Null or empty value.
inline QStringList rowTexts(db::Connection &c, const QString &sql, const QVariantList &args = {})
{
    QStringList out;
    const db::Recordset rs = c.Query(sql, args);
    for (const QVariantList &r : rs.rows()) {
        QStringList values;
        for (const QVariant &v : r)
            values << (v.toString().trimmed().isEmpty() ? QStringLiteral("-") : v.toString().trimmed());
        out << values.join(u' ');
    }
    return out;
}

} // namespace roads
