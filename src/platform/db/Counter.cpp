#include "platform/db/Counter.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

namespace db {

namespace {

void needTransaction(Connection &c, const Counter &counter)
{
    if (!c.InTransaction())
        throw DbError(DbError::Transaction, QStringLiteral("A %1 number can only be taken inside the save that uses it.")
                                                .arg(QLatin1String(counter.column)));
}

void needOneRow(const Counter &counter, qint64 rows)
{
    if (rows != 1)
        throw DbError(DbError::General, QStringLiteral("The counter table %1 must have exactly one row (it has %2); "
                                                       "no %3 number was taken.")
                                            .arg(QLatin1String(counter.table))
                                            .arg(rows)
                                            .arg(QLatin1String(counter.column)));
}

} // namespace

qint64 take(Connection &c, const Counter &counter)
{
    needTransaction(c, counter);
    const Recordset rs = c.Query(c.dialect().takeCounter(QString::fromLatin1(counter.table), QString::fromLatin1(counter.column)));
    needOneRow(counter, rs.RecordCount());
    return rs.field(0).value().toLongLong();
}

void hold(Connection &c, const Counter &counter)
{
    needTransaction(c, counter);
    // A write that changes nothing: PostgreSQL locks the row as take's UPDATE does; SQLite
    // already holds the write lock (BEGIN IMMEDIATE).
    needOneRow(counter, c.Execute(QStringLiteral("UPDATE %1 SET %2 = %2").arg(QLatin1String(counter.table), QLatin1String(counter.column))));
}

} // namespace db
