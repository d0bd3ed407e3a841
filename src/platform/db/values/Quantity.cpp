#include "platform/db/values/Quantity.h"

namespace db {

Quantity Quantity::read(const QString &text)
{
    // Only the leading number counts; Money's parser then rounds the digits past the second.
    const QString t = text.trimmed();
    int i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        ++i;
    const int digitsFrom = i;
    while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128)
        ++i;
    if (i < t.size() && t[i] == u'.') {
        ++i;
        while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128)
            ++i;
    }
    QString number = t.left(i);
    if (number.size() > digitsFrom + 18)
        number.truncate(digitsFrom + 18); // beyond any stock; keeps the parse in range
    bool ok = false;
    const Money m = Money::parse(number, &ok);
    return ok ? fromHundredths(m.centavos()) : Quantity();
}

Quantity Quantity::fromVariant(const QVariant &v)
{
    return fromHundredths(Money::fromVariant(v).centavos());
}

QString Quantity::toString() const
{
    QString s = Money::fromCentavos(m_h).toString();
    while (s.endsWith(u'0') && s.contains(u'.'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

Money Quantity::times(Money price) const
{
    // hundredths × centavos / 100, exact in 128 bits, then half to even.
    const __int128 p = __int128(m_h) * price.centavos();
    __int128 q = p / 100;
    const __int128 r = p % 100;
    const __int128 ar = r < 0 ? -r : r;
    if (ar > 50 || (ar == 50 && (q % 2 != 0)))
        q += p < 0 ? -1 : 1;
    return Money::fromCentavos(qint64(q));
}

} // namespace db
