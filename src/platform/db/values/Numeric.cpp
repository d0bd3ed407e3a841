#include "platform/db/values/Numeric.h"
#include "platform/db/DbError.h"

#include <cmath>
#include <limits>

namespace db {

double roundHalfEven(double value)
{
    return std::nearbyint(value); // default FE_TONEAREST is half to even
}

static double checkedWhole(double value, double lo, double hi, const char *kind)
{
    if (std::isnan(value))
        throw DbError(DbError::Conversion, QStringLiteral("The value is not a number."));
    const double r = roundHalfEven(value);
    if (r < lo || r > hi)
        throw DbError(DbError::Overflow,
                      QStringLiteral("Overflow: %1 does not fit a %2 integer.").arg(value, 0, 'g', 15).arg(QLatin1String(kind)));
    return r;
}

qint16 toInt16(double value)
{
    return static_cast<qint16>(checkedWhole(value, -32768.0, 32767.0, "16-bit"));
}

qint32 toInt32(double value)
{
    return static_cast<qint32>(checkedWhole(value, -2147483648.0, 2147483647.0, "32-bit"));
}

double val(const QString &text)
{
    int i = 0;
    const int n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    const int start = i;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    bool digits = false;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) { ++i; digits = true; }
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) { ++i; digits = true; }
    }
    if (!digits)
        return 0.0;
    return text.mid(start, i - start).toDouble();
}

} // namespace db
