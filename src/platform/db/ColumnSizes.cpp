#include "platform/db/ColumnSizes.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

namespace db {

int textColumnSize(Connection &c, const QString &table, const QString &column)
{
    const QString database = table.section(u'.', 0, 0), name = table.section(u'.', 1);
    const Recordset rs = c.Query(c.dialect().textColumnSize(), {database, name, column});
    if (rs.IsEOF())
        throw DbError(DbError::UnknownField, QStringLiteral("The table %1 has no column %2.").arg(table, column));
    return rs["n"].toInt32();
}

} // namespace db
