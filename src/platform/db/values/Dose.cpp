/*
 * Turns typed, shown and stored text into Dose values held as whole millionths, and turns them
 * back into text. Every reader reduces its input to a Decimal (all digits in one wide integer plus
 * a count of decimals) and hands it to quotient, which divides exactly in 128 bits and rounds half
 * to even once. A plain number is divided by kUnit, and a fraction by its denominator. parse
 * accepts only unsigned decimals and fractions and can fail, while read and fromVariant go through
 * signedDecimal and fall back to 0. share and roundedWhole use the same half-even division on
 * magnitudes and put the sign back afterwards.
 */
#include "platform/db/values/Dose.h"
#include "platform/db/values/WideMath.h"

namespace db {

namespace {

constexpr int kMaxWholeDigits = 9; // below a billion units
constexpr int kMaxDecimals = 9;    // what a box of fifteen characters can hold past the point
// A billion units in millionths (10^15); quotient refuses anything larger, so every result fits a
// qint64.
constexpr Wide kLimit = Wide(1000000000) * Dose::kOne;

// A plain decimal as mantissa ÷ 10^decimals.
struct Decimal {
    Wide mantissa = 0;
    int decimals = 0;
};

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

std::optional<Decimal> decimal(QStringView s)
{
    const qsizetype dot = s.indexOf(u'.');
    const QStringView whole = dot < 0 ? s : s.left(dot);
    const QStringView frac = dot < 0 ? QStringView() : s.mid(dot + 1);
    // Both caps keep the mantissa to at most 18 digits. "" and "." fail because both sides are
    // empty; "2." and ".5" pass.
    if ((whole.isEmpty() && frac.isEmpty()) || whole.size() > kMaxWholeDigits || frac.size() > kMaxDecimals)
        return std::nullopt;
    Decimal d;
    for (const QStringView part : {whole, frac})
        for (const QChar c : part) {
            if (!isDigit(c))
                return std::nullopt;
            // Whole and fractional digits run together: "2.5" gives mantissa 25 with decimals 1.
            d.mantissa = d.mantissa * 10 + c.digitValue();
        }
    d.decimals = int(frac.size());
    return d;
}

// a ÷ b in millionths.
std::optional<Dose> quotient(const Decimal &a, const Decimal &b)
{
    // Cross-multiplied so that only one division happens. "2.5/60": n = 25·1·10^6 = 25,000,000 and
    // d = 60·10 = 600; 41,666.67 rounds to 41,667, which is 0.041667.
    const Wide n = a.mantissa * pow10(b.decimals) * Dose::kOne;
    const Wide d = b.mantissa * pow10(a.decimals);
    // Only a zero denominator such as "1/0" gets here; for a plain number d is a power of ten.
    if (d == 0)
        return std::nullopt;
    // Both n and d are non-negative, because decimal accepts digits only, as divideHalfEven
    // requires.
    const Wide m = divideHalfEven(n, d);
    if (m > kLimit)
        return std::nullopt;
    return Dose::fromMillionths(qint64(m));
}

const Decimal kUnit{1, 0};

// An optional sign, then a plain decimal.
std::optional<Dose> signedDecimal(QStringView s)
{
    const bool negative = s.startsWith(u'-');
    if (negative || s.startsWith(u'+'))
        s = s.mid(1);
    const std::optional<Decimal> d = decimal(s);
    if (!d)
        return std::nullopt;
    const std::optional<Dose> v = quotient(*d, kUnit);
    if (!v)
        return std::nullopt;
    // The magnitude is rounded first and then negated, so halves round the same way on both sides
    // of zero.
    return negative ? Dose() - *v : *v;
}

} // namespace

std::optional<Dose> Dose::parse(const QString &text)
{
    const QString t = text.trimmed();
    const qsizetype slash = t.indexOf(u'/');
    if (slash < 0) {
        const std::optional<Decimal> d = decimal(t);
        return d ? quotient(*d, kUnit) : std::nullopt;
    }
    // The text is split at the first slash. A second slash lands in the denominator and fails its
    // digit test, so "1/2/3" and "1//2" are refused, and so is a sign.
    const std::optional<Decimal> a = decimal(QStringView(t).left(slash));
    const std::optional<Decimal> b = decimal(QStringView(t).mid(slash + 1));
    if (!a || !b)
        return std::nullopt;
    return quotient(*a, *b);
}

Dose Dose::read(const QString &text)
{
    QStringView t = QStringView(text).trimmed();
    // Scans the longest prefix made of an optional sign, digits, then an optional point and
    // digits: " 1.5 ml" gives "1.5", "abc" gives "", which reads as 0.
    qsizetype i = t.startsWith(u'-') || t.startsWith(u'+') ? 1 : 0;
    while (i < t.size() && isDigit(t[i]))
        ++i;
    if (i < t.size() && t[i] == u'.') {
        ++i;
        while (i < t.size() && isDigit(t[i]))
            ++i;
    }
    QStringView number = t.left(i);
    const qsizetype dot = number.indexOf(u'.');
    // Cuts the fraction to the length decimal accepts; a whole part of more than nine digits still
    // fails and reads as 0.
    if (dot >= 0 && number.size() - dot - 1 > kMaxDecimals)
        number = number.left(dot + 1 + kMaxDecimals); // past anything shown
    return signedDecimal(number).value_or(Dose());
}

Dose Dose::fromVariant(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // through text with three digits to spare, so REAL's binary noise rounds away
        return signedDecimal(QString::number(v.toDouble(), 'f', kMaxDecimals)).value_or(Dose());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        // Integers are taken as whole units.
        return whole(v.toLongLong());
    default:
        // Stored text such as "0.500000" is read exactly; text that will not read gives 0.
        return signedDecimal(QStringView(v.toString()).trimmed()).value_or(Dose());
    }
}

QString Dose::toString() const
{
    const qint64 a = m_m < 0 ? -m_m : m_m;
    QString s = QString::number(a / kOne);
    if (const qint64 frac = a % kOne) {
        // The fraction is padded to six digits before the zeros are chopped: 83,333 millionths
        // gives "083333" and so "0.083333"; 1,250,000 gives "1.25".
        QString digits = QStringLiteral("%1").arg(frac, kDecimals, 10, QLatin1Char('0'));
        while (digits.endsWith(u'0'))
            digits.chop(1);
        s += u'.' + digits;
    }
    return m_m < 0 ? u'-' + s : s;
}

QString Dose::toSigned() const
{
    return m_m < 0 ? toString() : u' ' + toString();
}

qint64 Dose::roundedWhole() const
{
    // 2,500,000 gives 2, 3,500,000 gives 4 and -2,500,000 gives -2.
    const Wide q = divideHalfEven(m_m < 0 ? -Wide(m_m) : Wide(m_m), kOne);
    return qint64(m_m < 0 ? -q : q);
}

Dose Dose::share(Dose part, Dose whole) const
{
    if (whole.m_m == 0)
        return {};
    // Millionths times millionths, divided by millionths, is millionths again: 1,000 (10^9) × 0.01
    // (10^4) ÷ 1 (10^6) gives 10^7, which is 10.
    const Wide n = Wide(m_m) * part.m_m;
    const bool negative = (n < 0) != (whole.m_m < 0);
    const Wide q = divideHalfEven(n < 0 ? -n : n, whole.m_m < 0 ? -Wide(whole.m_m) : Wide(whole.m_m));
    return fromMillionths(qint64(negative && q != 0 ? -q : q));
}

} // namespace db
