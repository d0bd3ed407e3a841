/*
 * Turns one record-set value into the typed reads the windows make and into stored date text.
 * Numeric reads go through numberOf, which takes Qt's numeric and bool types directly and
 * otherwise parses the trimmed text; every failed read ends in fail, which throws
 * DbError(Conversion). Dates are written by storedText and putDigits and read by parseStoredParts,
 * both at fixed character positions, with Qt's formatter and parser behind them for what they
 * refuse.
 */
#include "platform/db/Field.h"
#include "platform/db/DbError.h"
#include "platform/db/WholeNumbers.h"
#include "platform/db/values/Numeric.h"

#include <QDateTime>

namespace db {

// Always throws; Null is checked first, so an empty field never reports a type mismatch.
void Field::fail(const char *kind) const
{
    if (isNull())
        throw DbError(DbError::Conversion, QStringLiteral("Invalid use of Null: field %1 is empty.").arg(m_name));
    throw DbError(DbError::Conversion,
                  QStringLiteral("Type mismatch: field %1 (\"%2\") is not %3.").arg(m_name, m_value.toString(), QLatin1String(kind)));
}

namespace {

// Fills `width` characters right to left, zero-padded, then moves `at` past them: value 7 with
// width 2 gives "07".
void putDigits(QChar *&at, int value, int width)
{
    for (int i = width - 1; i >= 0; --i, value /= 10)
        at[i] = QChar(u'0' + value % 10);
    at += width;
}

// "yyyy-MM-dd" and, with a time, " HH:mm:ss": written digit by digit, since a long list
// formats every date it holds and Qt's formatter costs several times as much per date.
// Dates Qt would write otherwise (no date, a year outside 0 to 9999) go through Qt.
QString storedText(const QDate &d, const QTime *t)
{
    // A null string tells the caller to use Qt instead; the year range keeps every part within its
    // four or two digits.
    if (!d.isValid() || d.year() < 0 || d.year() > 9999 || (t && !t->isValid()))
        return {};
    // Every one of the 19 or 10 characters is written below, so the uninitialised buffer ends
    // fully filled.
    QString s(t ? 19 : 10, Qt::Uninitialized);
    QChar *at = s.data();
    putDigits(at, d.year(), 4);
    *at++ = u'-';
    putDigits(at, d.month(), 2);
    *at++ = u'-';
    putDigits(at, d.day(), 2);
    if (t) {
        *at++ = u' ';
        putDigits(at, t->hour(), 2);
        *at++ = u':';
        putDigits(at, t->minute(), 2);
        *at++ = u':';
        putDigits(at, t->second(), 2);
    }
    return s;
}

} // namespace

QString Field::text() const
{
    if (isNull())
        return {};
    switch (m_value.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime dt = m_value.toDateTime();
        const QTime time = dt.time();
        const QString s = storedText(dt.date(), &time);
        return s.isNull() ? dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : s;
    }
    case QMetaType::QDate: {
        const QDate d = m_value.toDate();
        const QString s = storedText(d, nullptr);
        return s.isNull() ? d.toString(QStringLiteral("yyyy-MM-dd")) : s;
    }
    case QMetaType::Double:
        // Fifteen significant digits: 0.1 prints as "0.1", not with the binary noise that
        // seventeen would show.
        return QString::number(m_value.toDouble(), 'g', 15);
    default:
        return m_value.toString();
    }
}

static bool numberOf(const QVariant &v, double *out)
{
    switch (v.typeId()) {
    case QMetaType::Bool: *out = v.toBool() ? -1.0 : 0.0; return true;
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Double: case QMetaType::Float:
        *out = v.toDouble(); return true;
    default: {
        bool ok = false;
        // Text such as " 42 " reads as 42; empty or non-numeric text is no number.
        const double d = v.toString().trimmed().toDouble(&ok);
        if (ok) *out = d;
        return ok;
    }
    }
}

qint16 Field::toInt16() const
{
    double d = 0;
    if (isNull() || !numberOf(m_value, &d)) fail("a number");
    return db::toInt16(d);
}

qint32 Field::toInt32() const
{
    double d = 0;
    if (isNull() || !numberOf(m_value, &d)) fail("a number");
    return db::toInt32(d);
}

double Field::toDouble() const
{
    double d = 0;
    if (isNull() || !numberOf(m_value, &d)) fail("a number");
    return d;
}

bool Field::toBool() const
{
    if (isNull()) fail("a truth value");
    if (m_value.typeId() == QMetaType::Bool)
        return m_value.toBool();
    // "true" or "false" in any letter case decides directly; other text must be a number, nonzero
    // for true, so "yes" fails.
    const QString t = m_value.toString().trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
    double d = 0;
    if (!numberOf(m_value, &d)) fail("a truth value");
    return d != 0.0;
}

static int digitsAt(QStringView s, qsizetype at, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i) {
        // Any non-digit makes the whole read -1; callers check the length first, so `at + n` stays
        // inside `s`.
        const QChar c = s[at + i];
        if (c < u'0' || c > u'9')
            return -1;
        v = v * 10 + (c.unicode() - u'0');
    }
    return v;
}

bool parseStoredParts(QStringView text, QDate *date, QTime *time)
{
    const QStringView t = text.trimmed();
    if (t.size() < 10 || t[4] != u'-' || t[7] != u'-')
        return false;
    const int y = digitsAt(t, 0, 4), mo = digitsAt(t, 5, 2), d = digitsAt(t, 8, 2);
    if (y < 0 || mo < 0 || d < 0)
        return false;
    int h = 0, mi = 0, s = 0, ms = 0;
    if (t.size() > 10) {
        // A space form may stop after the minutes at 16 characters; a T form needs 19.
        const bool iso = t[10] == u'T'; // the T form always has seconds
        if ((!iso && t[10] != u' ') || t.size() < (iso ? 19 : 16) || t[13] != u':')
            return false;
        h = digitsAt(t, 11, 2);
        mi = digitsAt(t, 14, 2);
        if (t.size() > 16) {
            if (t.size() < 19 || t[16] != u':' || (s = digitsAt(t, 17, 2)) < 0)
                return false;
            // A fraction is taken only as exactly three digits, making the text 23 characters
            // long.
            if (t.size() > 19 && (t.size() != 23 || t[19] != u'.' || (ms = digitsAt(t, 20, 3)) < 0))
                return false;
        }
        if (h < 0 || mi < 0)
            return false;
    }
    const QDate day(y, mo, d);
    const QTime tm(h, mi, s, ms);
    // QDate and QTime refuse impossible values such as month 13 or hour 25.
    if (!day.isValid() || !tm.isValid())
        return false;
    *date = day;
    *time = tm;
    return true;
}

QDateTime parseStoredDateTime(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    if (v.typeId() == QMetaType::QTime)
        return QDateTime(QDate(1899, 12, 30), v.toTime());
    const QString t = v.toString().trimmed();
    QDate day;
    QTime tm;
    if (parseStoredParts(t, &day, &tm))
        return QDateTime(day, tm);
    // Qt's formats take what the fixed parser refuses, such as a fraction of fewer than three
    // digits.
    static const char *formats[] = {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-ddTHH:mm:ss",
                                    "yyyy-MM-ddTHH:mm:ss.zzz", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"};
    for (const char *f : formats) {
        QDateTime dt = QDateTime::fromString(t, QLatin1String(f));
        if (dt.isValid()) return dt;
    }
    const QTime time = QTime::fromString(t, QStringLiteral("HH:mm:ss"));
    if (time.isValid())
        return QDateTime(QDate(1899, 12, 30), time);
    return {};
}

QDateTime Field::toDateTime() const
{
    if (isNull()) fail("a date");
    QDateTime dt = parseStoredDateTime(m_value);
    if (!dt.isValid()) fail("a date");
    return dt;
}

Money Field::toMoney() const
{
    if (isNull()) fail("an amount");
    double d = 0;
    // The number check makes text that is no amount a Conversion error before Money reads it.
    if (!numberOf(m_value, &d)) fail("an amount");
    return Money::fromVariant(m_value);
}

} // namespace db
