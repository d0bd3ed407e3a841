#include "platform/db/Counter.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

namespace db {

qint64 take(Connection &c, const Counter &counter)
{
    const QString table = QString::fromLatin1(counter.table);
    const QString column = QString::fromLatin1(counter.column);
    if (!c.InTransaction())
        throw DbError(DbError::Transaction,
                      QStringLiteral("A %1 number can only be taken inside the save that uses it.").arg(column));
    const Recordset rs = c.Query(c.dialect().takeCounter(table, column));
    if (rs.RecordCount() != 1)
        throw DbError(DbError::General, QStringLiteral("The counter table %1 must have exactly one row (it has %2); "
                                                       "no %3 number was taken.")
                                            .arg(table)
                                            .arg(rs.RecordCount())
                                            .arg(column));
    return rs.field(0).value().toLongLong();
}

} // namespace db
