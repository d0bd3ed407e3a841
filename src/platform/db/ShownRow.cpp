/*
 * Checks, inside a save's transaction, that a row or a set of rows still holds what a window
 * showed before the save updates or deletes it. readNow builds a SELECT by the key of the shown
 * columns plus the who and when columns, with a row-lock suffix from lockFor. requireAsShown
 * compares that result with the shown values through compared and sameValue, which cut times to
 * the second, trim text and compare numbers by value. On a mismatch it throws a Refused DbError
 * worded by holding and whoAndWhen. updateAsShown and deleteAsShown run that check first and then
 * write by the same key; every name passes identifier before entering SQL, and values travel only
 * as bound parameters.
 */
#include "platform/db/ShownRow.h"
#include "platform/db/AdmissionLock.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Dialect.h"

#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace db {

namespace {

// Table and column names come from the code, never from what was typed; a name that is no
// identifier is a fault of the caller, refused before any SQL is built.
const QString &identifier(const QString &name)
{
    // Accepts one identifier or a schema-qualified one such as STATION.tbNurseNotes; a space,
    // quote or second dot fails the match and throws.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    if (!plain.match(name).hasMatch())
        throw DbError(DbError::General, QStringLiteral("\"%1\" is not a table or column name.").arg(name));
    return name;
}

void requireTransaction(const Connection &c)
{
    if (!c.InTransaction())
        throw DbError(DbError::Transaction, QStringLiteral("A shown record can be written back only inside a save's transaction."));
}

// A stored or shown time, to the second, whatever form it travels in.
std::optional<QDateTime> asTime(const QVariant &v)
{
    // Date-time values are taken as they are, and a bare date becomes midnight, so it compares
    // equal to a shown time of 00:00:00.
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().startOfDay();
    // Numbers and other non-text types are not times, so compared falls back to their text.
    if (v.metaType().id() != QMetaType::QString)
        return std::nullopt;
    static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d[T ]\\d\\d:\\d\\d(:\\d\\d(\\.\\d+)?)?$"));
    const QString s = v.toString().trimmed();
    if (!iso.match(s).hasMatch())
        return std::nullopt;
    QString t = s;
    // The pattern guarantees index 10 is 'T' or a space, and ISODate needs the 'T'; left(19) drops
    // any fraction, so stored and shown times meet at whole seconds.
    t[10] = u'T';
    const QDateTime d = QDateTime::fromString(t.left(19), Qt::ISODate);
    return d.isValid() ? std::optional<QDateTime>(d) : std::nullopt;
}

QString secondText(const QDateTime &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// How a value is compared: as the window shows it.
QString compared(const QVariant &v)
{
    // Null and invalid both become empty text, so a NULL column matches a blank the window showed.
    if (v.isNull() || !v.isValid())
        return QString();
    if (const auto t = asTime(v))
        return secondText(*t);
    return v.toString().trimmed();
}

bool sameValue(const QVariant &a, const QVariant &b)
{
    const QString x = compared(a), y = compared(b);
    if (x == y)
        return true;
    // Text that differs may still be one number: "5" and "5.00" differ as text but both parse to
    // 5, so they match; text that fails to parse on either side stays different.
    bool okX = false, okY = false;
    const double dx = x.toDouble(&okX), dy = y.toDouble(&okY);
    return okX && okY && std::fabs(dx - dy) < 1e-9;
}

// A value as the refusal tells it.
QString told(const QVariant &v)
{
    // Times are worded in the window's 12-hour form; other values are quoted, with (empty) for a
    // blank or null.
    if (const auto t = asTime(v))
        return t->toString(QStringLiteral("MM/dd/yyyy hh:mm AP"));
    const QString s = compared(v);
    return s.isEmpty() ? QStringLiteral("(empty)") : QStringLiteral("\"%1\"").arg(s);
}

QString holding(const QStringList &columns, const QStringList &labels, const QVariantList &values)
{
    QStringList parts;
    for (int i = 0; i < columns.size(); ++i) {
        // A missing or empty label falls back to the column name; a lone unlabelled column gives
        // only its quoted value, while several give label-value pairs joined by commas.
        const QString label = i < labels.size() && !labels[i].isEmpty() ? labels[i] : columns[i];
        parts << (columns.size() == 1 && labels.value(i).isEmpty() ? told(values[i]) : label + u' ' + told(values[i]));
    }
    return parts.join(QStringLiteral(", "));
}

QString whoAndWhen(const QString &by, const QString &at)
{
    QStringList parts;
    if (!by.trimmed().isEmpty())
        parts << QStringLiteral("by ") + by.trimmed();
    if (!at.isEmpty())
        parts << at;
    // With neither who nor when the suffix is empty; with both it reads " (by who, when)".
    return parts.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(parts.join(QStringLiteral(", ")));
}

QString whenText(const QVariant &v)
{
    if (const auto t = asTime(v))
        return t->toString(QStringLiteral("MM/dd/yyyy hh:mm AP"));
    return compared(v);
}

QStringList columnNames(const Columns &cols)
{
    QStringList out;
    for (const auto &c : cols)
        out << identifier(c.first);
    return out;
}

QString whereOf(const Columns &key, QVariantList &params)
{
    QStringList parts;
    for (const auto &k : key) {
        // Placeholders and params grow in step, so any earlier parameters must already be in
        // params, as updateAsShown does with its SET values.
        parts << identifier(k.first) + QStringLiteral(" = ?");
        params << k.second;
    }
    return parts.join(QStringLiteral(" AND "));
}

// The read locks what it compares, unless the transaction holds the admission the rows are
// keyed by: every writer of her rows takes that lock first, so none can come between (and a
// table the workstation may only add to and delete from could not be locked row by row).
QString lockFor(const Connection &c, const Columns &key)
{
    // Outside a transaction a lock would end with the statement, so none is asked for.
    if (!c.InTransaction())
        return QString();
    for (const auto &k : key)
        if (k.first.compare(QLatin1String("IDNum"), Qt::CaseInsensitive) == 0 && c.transactionHolds(admissionHeld(k.second.toString())))
            return QString();
    // Otherwise the dialect's row-lock suffix is appended right after the WHERE clause.
    return c.dialect().lockRows();
}

[[noreturn]] void refuseGone(const QString &what)
{
    throw DbError(DbError::Refused, QStringLiteral("%1 was deleted at another station since it was shown. Nothing was saved.").arg(what));
}

} // namespace

QVariant ShownRow::value(const QString &column) const
{
    for (const auto &c : shown)
        if (c.first.compare(column, Qt::CaseInsensitive) == 0)
            return c.second;
    return {};
}

bool sameValues(const Columns &stored, const Columns &shown)
{
    if (stored.size() != shown.size())
        return false;
    for (int i = 0; i < stored.size(); ++i)
        if (!sameValue(stored[i].second, shown[i].second))
            return false;
    return true;
}

namespace {

std::optional<ShownRow> readNow(Connection &c, const ShownRow &row, QString *by, QString *at, bool lockIt = true)
{
    // Without a key the WHERE clause would be empty and the SQL malformed, so the call is refused
    // first.
    if (row.key.isEmpty())
        throw DbError(DbError::General, QStringLiteral("A shown row of %1 has no key.").arg(row.table));
    QStringList cols = columnNames(row.shown);
    if (!row.byColumn.isEmpty())
        cols << identifier(row.byColumn);
    if (!row.atColumn.isEmpty())
        cols << identifier(row.atColumn);
    QVariantList params;
    const QString where = whereOf(row.key, params);
    const QString lock = lockIt ? lockFor(c, row.key) : QString();
    // With no shown, by or at columns a constant is selected, which still tells whether the row
    // exists.
    const Recordset rs = c.Query(QStringLiteral("SELECT %1 FROM %2 WHERE %3%4")
                                     .arg(cols.isEmpty() ? QStringLiteral("1 AS Found") : cols.join(QStringLiteral(", ")),
                                          identifier(row.table), where, lock),
                                 params);
    if (rs.IsEOF())
        return std::nullopt;
    // Only the first row found is read; result columns come as shown, then by, then at, so i walks
    // past the shown ones to reach the other two.
    const QVariantList &r = rs.rows().front();
    ShownRow now = row;
    int i = 0;
    for (; i < now.shown.size(); ++i)
        now.shown[i].second = r[i];
    // by and at must point somewhere whenever the row names these columns.
    if (!row.byColumn.isEmpty())
        *by = r[i++].toString();
    if (!row.atColumn.isEmpty())
        *at = whenText(r[i]);
    return now;
}

} // namespace

std::optional<ShownRow> readStoredRow(Connection &c, const ShownRow &row)
{
    QString by, at;
    return readNow(c, row, &by, &at);
}

void requireAsShown(Connection &c, const ShownRow &row)
{
    requireAsShown(c, row, RowLock::Take);
}

void requireAsShown(Connection &c, const ShownRow &row, RowLock lock, const LastWrite &lastWrite)
{
    requireTransaction(c);
    QString by, at;
    const std::optional<ShownRow> now = readNow(c, row, &by, &at, lock == RowLock::Take);
    if (!now)
        refuseGone(row.what);
    if (sameValues(now->shown, row.shown))
        return;
    // lastWrite is asked only after a mismatch, and its answer replaces whatever byColumn and
    // atColumn gave.
    if (lastWrite) {
        const QPair<QString, QVariant> last = lastWrite(*now);
        by = last.first;
        at = whenText(last.second);
    }
    QVariantList values;
    for (const auto &v : now->shown)
        values << v.second;
    throw DbError(DbError::Refused, QStringLiteral("%1 was changed at another station since it was shown: it now holds %2%3. "
                                                   "Nothing was saved.")
                                        .arg(row.what, holding(columnNames(row.shown), row.labels, values), whoAndWhen(by, at)));
}

void updateAsShown(Connection &c, const ShownRow &row, const Columns &set)
{
    // The compare takes its row lock (RowLock::Take) before the write, within the same
    // transaction.
    requireAsShown(c, row);
    // An empty set still verifies the row but writes nothing.
    if (set.isEmpty())
        return;
    QStringList assignments;
    QVariantList params;
    for (const auto &s : set) {
        assignments << identifier(s.first) + QStringLiteral(" = ?");
        params << s.second;
    }
    // The SET values are already in params, so the key's values follow them, matching the order of
    // the placeholders in the SQL.
    const QString where = whereOf(row.key, params);
    // Zero rows changed means the key no longer finds the row, and that is reported as a deletion.
    if (c.Execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(identifier(row.table), assignments.join(QStringLiteral(", ")), where),
                  params)
        == 0)
        refuseGone(row.what);
}

void deleteAsShown(Connection &c, const ShownRow &row)
{
    requireAsShown(c, row);
    QVariantList params;
    const QString where = whereOf(row.key, params);
    if (c.Execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(identifier(row.table), where), params) == 0)
        refuseGone(row.what);
}

QList<QVariantList> ShownRows::readStored(Connection &c, const ShownRows &like, QString *by, QString *at)
{
    QStringList cols;
    for (const QString &col : like.columns)
        cols << identifier(col);
    // extra counts the compared columns; the who and when columns follow them in each result row
    // and are cut off before returning.
    const int extra = cols.size();
    if (!like.byColumn.isEmpty())
        cols << identifier(like.byColumn);
    if (!like.atColumn.isEmpty())
        cols << identifier(like.atColumn);
    QVariantList params;
    // With no filter every row of the table is read; 1 = 1 keeps the WHERE clause well formed.
    const QString where = like.filter.isEmpty() ? QStringLiteral("1 = 1") : whereOf(like.filter, params);
    const QString order = like.orderBy.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + like.orderBy;
    // the lock and ORDER BY do not mix on every backend, so the set is locked by a read of its own
    if (const QString lock = lockFor(c, like.filter); !lock.isEmpty())
        c.Query(QStringLiteral("SELECT 1 AS Found FROM %1 WHERE %2%3").arg(identifier(like.table), where, lock), params);
    const Recordset rs = c.Query(QStringLiteral("SELECT %1 FROM %2 WHERE %3%4").arg(cols.join(QStringLiteral(", ")), like.table, where, order),
                                 params);
    QList<QVariantList> out;
    for (const QVariantList &r : rs.rows()) {
        out << r.mid(0, extra);
        int i = extra;
        if (by && !like.byColumn.isEmpty())
            *by = r[i++].toString();
        if (at && !like.atColumn.isEmpty()) {
            const QString when = whenText(r[i]);
            if (when > *at) // the newest write names who wrote it
                *at = when;
        }
    }
    return out;
}

void requireAsShown(Connection &c, const ShownRows &shown)
{
    requireTransaction(c);
    QString by, at;
    const QList<QVariantList> now = ShownRows::readStored(c, shown, &by, &at);
    // Each row becomes one text key: numbers are normalised to 15 significant digits, so "5" and
    // "5.00" both give "5", and the columns are joined by the unit separator 0x1f, so adjacent
    // values cannot run together.
    const auto key = [](const QVariantList &r) {
        QStringList parts;
        for (const QVariant &v : r) {
            const QString s = compared(v);
            bool ok = false;
            const double d = s.toDouble(&ok);
            parts << (ok ? QString::number(d, 'g', 15) : s);
        }
        return parts.join(QChar(0x1f));
    };
    QStringList a, b;
    for (const QVariantList &r : now)
        a << key(r);
    for (const QVariantList &r : shown.rows)
        b << key(r);
    // Sorting both lists compares them as multisets: order is ignored, but a duplicated or missing
    // row still differs.
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    if (a == b)
        return;
    // A difference with no stored rows left is told as a deletion; when neither side has rows the
    // lists are equal and nothing is thrown.
    if (now.isEmpty())
        refuseGone(shown.what);
    QStringList rows;
    for (const QVariantList &r : now)
        rows << holding(shown.columns, shown.labels, r);
    throw DbError(DbError::Refused, QStringLiteral("%1 was changed at another station since it was shown: it now holds %2%3. "
                                                   "Nothing was saved.")
                                        .arg(shown.what, rows.join(QStringLiteral("; ")), whoAndWhen(by, at)));
}

} // namespace db
