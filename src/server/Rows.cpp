/*
 * Small helpers shared by the server procedures: a bound INSERT built from column pairs,
 * positional argument readers, date text parsing, the specimen display SQL and the one-row Updated
 * answer.
 */
#include "server/Rows.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <QLocale>

namespace server {

void insertRow(db::Connection &c, const QString &table, std::initializer_list<Column> columns)
{
    QStringList names, marks;
    QVariantList values;
    // Names, marks and values grow in the list's order, so the i-th value binds to the i-th
    // column.
    for (const Column &col : columns) {
        names << QLatin1String(col.first);
        marks << QStringLiteral("?");
        values << col.second;
    }
    c.Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(u','), marks.join(u',')), values);
}

QString trimmedArg(const QVariantList &args, int i)
{
    // value(i) gives a null QVariant past the end, which reads as "".
    return args.value(i).toString().trimmed();
}

QString textArg(const QVariantList &args, int i)
{
    return args.value(i).toString();
}

QDateTime dateTimeArg(const QVariantList &args, int i)
{
    const QVariant v = args.value(i);
    if (v.metaType().id() == QMetaType::QDateTime || v.metaType().id() == QMetaType::QDate)
        return v.toDateTime();
    const QString text = v.toString();
    // The C locale makes AM/PM parse whatever the system language; "02:15:00 PM" reads as 14:15.
    const QDateTime when = QLocale::c().toDateTime(text.trimmed(), QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    if (!when.isValid())
        throw db::DbError(db::DbError::Conversion, QStringLiteral("\"%1\" is not a date and time.").arg(text));
    return when;
}

QString shownSpecimen(const QString &column)
{
    // The column appears twice; null, blank and "0" all show as ''.
    return QStringLiteral("CASE WHEN TRIM(COALESCE(%1, '')) IN ('', '0') THEN '' ELSE %1 END").arg(column);
}

db::Recordset updatedCount(int n)
{
    std::vector<QVariantList> rows;
    rows.push_back({n});
    return db::Recordset({QStringLiteral("Updated")}, std::move(rows));
}

} // namespace server
