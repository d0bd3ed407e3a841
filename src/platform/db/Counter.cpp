#include "platform/db/Counter.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <QVariant>

#include <algorithm>
#include <limits>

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

qint64 moveTo(Connection &c, const Counter &counter, qint64 atLeast)
{
    QVariantList params;
    const QString sql = c.dialect().raiseCounter(QString::fromLatin1(counter.table), QString::fromLatin1(counter.column), atLeast, params);
    const Recordset rs = c.Query(sql, params);
    needOneRow(counter, rs.RecordCount());
    c.noteTransactionHolds(QString::fromLatin1(counter.table));
    return rs.field(0).value().toLongLong();
}

} // namespace

qint64 take(Connection &c, const Counter &counter)
{
    needTransaction(c, counter);
    QVariantList params;
    const QString sql = c.dialect().takeCounter(QString::fromLatin1(counter.table), QString::fromLatin1(counter.column), params);
    const Recordset rs = c.Query(sql, params);
    needOneRow(counter, rs.RecordCount());
    c.noteTransactionHolds(QString::fromLatin1(counter.table));
    return rs.field(0).value().toLongLong();
}

qint64 takeInto(Connection &c, const Counter &counter, const QString &insert, QVariantList params)
{
    needTransaction(c, counter);
    QVariantList counterParams;
    const QString inside = c.dialect().counterTakenInside(QString::fromLatin1(counter.table), QString::fromLatin1(counter.column), counterParams);
    if (!inside.isEmpty()) {
        const Recordset rs = c.Query(insert.arg(inside), counterParams + params);
        needOneRow(counter, rs.RecordCount());
        c.noteTransactionHolds(QString::fromLatin1(counter.table));
        return rs.field(0).value().toLongLong();
    }
    const qint64 number = db::take(c, counter);
    params.prepend(number);
    c.Query(insert.arg(QStringLiteral("?")), params);
    return number;
}

qint64 takeAndRead(Connection &c, const Counter &counter, const QString &about, QVariant *answer)
{
    needTransaction(c, counter);
    QVariantList params;
    const QString table = QString::fromLatin1(counter.table);
    if (!c.dialect().counterTakenInside(table, QString::fromLatin1(counter.column), params).isEmpty()) {
        params.clear();
        const QString take = c.dialect().takeCounter(table, QString::fromLatin1(counter.column), params);
        const Recordset rs = c.Query(QStringLiteral("SELECT T.n, %1 AS about FROM (%2) T").arg(about.arg(QStringLiteral("CAST(T.n AS VARCHAR(20))")), take),
                                     params);
        needOneRow(counter, rs.RecordCount());
        c.noteTransactionHolds(table);
        *answer = rs.field(1).value();
        return rs.field(0).value().toLongLong();
    }
    const qint64 number = db::take(c, counter);
    *answer = c.Query(QStringLiteral("SELECT %1 AS about").arg(about.arg(QStringLiteral("?"))), QVariantList(about.count(QStringLiteral("%1")), QString::number(number)))
                  .field(0)
                  .value();
    return number;
}

qint64 takeAndInsert(Connection &c, const Counter &counter, const QString &about, const QString &keep, const QStringList &inserts,
                     const QVariantList &values, QVariant *answer, bool *written)
{
    *written = false;
    if (!c.dialect().writesInWith())
        return takeAndRead(c, counter, about, answer);
    needTransaction(c, counter);
    QVariantList params;
    const QString table = QString::fromLatin1(counter.table);
    const QString take = c.dialect().takeCounter(table, QString::fromLatin1(counter.column), params);
    const QString kept = keep.arg(QStringLiteral("taken.n"), QStringLiteral("taken.about"));
    QStringList parts{QStringLiteral("taken AS (SELECT T.n, CAST(T.n AS VARCHAR(20)) AS number, %1 AS about FROM (%2) T)")
                          .arg(about.arg(QStringLiteral("CAST(T.n AS VARCHAR(20))")), take)};
    const QString marks = QStringList(values.size(), QStringLiteral("?")).join(QStringLiteral(", "));
    for (qsizetype i = 0; i < inserts.size(); ++i) {
        parts << QStringLiteral("written%1 AS (%2 SELECT %3, taken.number FROM taken WHERE %4)").arg(i).arg(inserts[i], marks, kept);
        params += values;
    }
    const Recordset rs = c.Query(QStringLiteral("WITH %1 SELECT taken.n, taken.about, CASE WHEN %2 THEN 1 ELSE 0 END AS written FROM taken")
                                     .arg(parts.join(QStringLiteral(", ")), kept),
                                 params);
    needOneRow(counter, rs.RecordCount());
    c.noteTransactionHolds(table);
    *answer = rs.field(1).value();
    *written = rs.field(2).value().toInt() == 1;
    return rs.field(0).value().toLongLong();
}

qint64 raise(Connection &c, const Counter &counter, qint64 atLeast)
{
    needTransaction(c, counter);
    if (std::none_of(std::begin(counters::raisable), std::end(counters::raisable), [&](const Counter &k) {
            return qstrcmp(k.table, counter.table) == 0 && qstrcmp(k.column, counter.column) == 0;
        }))
        throw DbError(DbError::General, QStringLiteral("A %1 number is only ever taken one at a time.").arg(QLatin1String(counter.column)));
    if (atLeast > kCounterRaiseCeiling)
        throw DbError(DbError::General, QStringLiteral("A %1 number goes up to %2 at most; %3 was not stored.")
                                            .arg(QLatin1String(counter.column))
                                            .arg(kCounterRaiseCeiling)
                                            .arg(atLeast));
    return moveTo(c, counter, atLeast);
}

void hold(Connection &c, const Counter &counter)
{
    // Raised to the least number there is, it stays as it is, but its row is written, so
    // PostgreSQL locks it as take does; SQLite already holds the write lock (BEGIN IMMEDIATE).
    needTransaction(c, counter);
    if (!c.transactionHolds(QString::fromLatin1(counter.table)))
        moveTo(c, counter, std::numeric_limits<qint64>::min());
}

} // namespace db
