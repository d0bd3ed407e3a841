#include "server/ListPart.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace server {

db::Recordset queryListPart(db::Connection &c, QString sql, QVariantList bound, int maxRows, int skipRows)
{
    skipRows = qMax(0, skipRows);
    if (maxRows > 0) {
        bound << qint64(maxRows) << qint64(skipRows);
        return c.Query(sql + QStringLiteral(" LIMIT ? OFFSET ?"), bound);
    }
    // The rest of a list is read whole and its first rows dropped here: under a LIMIT SQLite
    // sorts a long list through a table it writes to disk, several times slower.
    db::Recordset rs = c.Query(sql, bound);
    if (skipRows == 0)
        return rs;
    const std::vector<QVariantList> &rows = rs.rows();
    const size_t dropped = qMin(size_t(skipRows), rows.size());
    return db::Recordset(rs.fieldNames(), std::vector<QVariantList>(rows.begin() + qsizetype(dropped), rows.end()));
}

} // namespace server
