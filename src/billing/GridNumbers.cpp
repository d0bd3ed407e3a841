/*
 * Turns grid cell text into billing numbers and back: chargeNumber and signNumber write, the
 * strict readers throw NotANumber naming the cell, and the line readers parse with no error,
 * giving 0.
 */
#include "billing/GridNumbers.h"
#include "platform/db/values/Quantity.h"

QString chargeNumber(db::Money m)
{
    // Centavos are taken as hundredths, so 126.00 writes as "126".
    return db::Quantity::fromHundredths(m.centavos()).toString();
}

QString signNumber(double v)
{
    // Comparing -0.0 to 0 is true, so a negative zero prints as "0" and gets the leading blank.
    const QString plain = QString::number(v == 0 ? 0.0 : v, 'g', 15); // no "-0"
    return v < 0 ? plain : u' ' + plain;
}

double strictNumber(const QString &text, const QString &what)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok)
        throw NotANumber(QStringLiteral("The %1 \"%2\" is not a number.").arg(what, text));
    return v;
}

db::Money strictMoney(const QString &text, const QString &what)
{
    bool ok = false;
    const db::Money m = db::Money::parse(text, &ok);
    if (!ok)
        throw NotANumber(QStringLiteral("The %1 \"%2\" is not a number.").arg(what, text));
    return m;
}

db::Money lineMoney(const QString &text)
{
    return db::Money::parse(text);
}

db::Quantity lineQuantity(const QString &text)
{
    // Read as money, then its centavos kept as hundredths, so a quantity keeps two decimals.
    return db::Quantity::fromHundredths(db::Money::parse(text).centavos());
}
