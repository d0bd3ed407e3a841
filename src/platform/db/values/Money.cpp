/*
 * Reads and writes Money amounts as whole centavos. parse reads decimals by hand: it drops commas,
 * takes an optional sign and only digits, reads the first two decimals as centavos and rounds the
 * rest half to even. fromDouble and the floating case of fromVariant go through six-decimal text
 * into that same parser. The two writers differ only in the thousands separators.
 */
#include "platform/db/values/Money.h"
#include "platform/db/values/Numeric.h"

#include <QLocale>
#include <cmath>

namespace db {

Money Money::parse(const QString &input, bool *ok)
{
    QString t = input.trimmed();
    t.remove(u',');
    bool neg = false;
    if (t.startsWith(u'-')) { neg = true; t.remove(0, 1); }
    else if (t.startsWith(u'+')) t.remove(0, 1);
    const int dot = t.indexOf(u'.');
    QString whole = dot < 0 ? t : t.left(dot);
    QString frac = dot < 0 ? QString() : t.mid(dot + 1);
    auto allDigits = [](const QString &s) {
        for (QChar c : s) if (c < u'0' || c > u'9') return false;
        return true;
    };
    // Sixteen whole digits at most, so that whole × 100 stays inside qint64.
    if ((whole.isEmpty() && frac.isEmpty()) || !allDigits(whole) || !allDigits(frac) || whole.size() > 16) {
        if (ok) *ok = false;
        return {};
    }
    qint64 c = (whole.isEmpty() ? 0 : whole.toLongLong()) * 100;
    // Short fractions are padded: "1234.5" gives "50", so 123,450 centavos.
    const QString two = (frac + QStringLiteral("00")).left(2);
    c += two.toLongLong();
    if (frac.size() > 2) {
        // half to even on the digits past the centavo
        const QString rest = frac.mid(2);
        const int first = rest[0].digitValue();
        bool beyond = false;
        for (int i = 1; i < rest.size(); ++i) if (rest[i] != u'0') beyond = true;
        // "0.125" keeps 12 because 12 is even and nothing follows the 5; "0.135" goes from 13 to
        // 14; "0.1251" goes up on the digit beyond.
        if (first > 5 || (first == 5 && (beyond || (c % 2) == 1)))
            c += 1;
    }
    if (ok) *ok = true;
    return fromCentavos(neg ? -c : c);
}

Money Money::fromDouble(double value)
{
    // Through text so 0.1 + 0.2 style binary noise does not move a half-centavo.
    return parse(QString::number(value, 'f', 6));
}

Money Money::fromVariant(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(v.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        // Integers are whole currency units, not centavos.
        return fromCentavos(v.toLongLong() * 100);
    default: {
        bool ok = false;
        Money m = parse(v.toString(), &ok);
        return ok ? m : Money{};
    }
    }
}

QString Money::toString() const
{
    const qint64 a = m_c < 0 ? -m_c : m_c;
    return QStringLiteral("%1%2.%3").arg(m_c < 0 ? QStringLiteral("-") : QString())
        .arg(a / 100).arg(a % 100, 2, 10, QLatin1Char('0'));
}

QString Money::toDisplay() const
{
    const qint64 a = m_c < 0 ? -m_c : m_c;
    QString whole = QString::number(a / 100);
    // Inserts a comma every three digits from the right: "1234567" becomes "1,234,567".
    for (int i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, u',');
    return QStringLiteral("%1%2.%3").arg(m_c < 0 ? QStringLiteral("-") : QString(), whole)
        .arg(a % 100, 2, 10, QLatin1Char('0'));
}

Money Money::times(double factor) const
{
    // The product is formed in double, so it is exact only while it stays within double precision.
    return fromCentavos(qint64(roundHalfEven(double(m_c) * factor)));
}

} // namespace db
