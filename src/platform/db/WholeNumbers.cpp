/*
 * Converts doubles to 16- and 32-bit integers, rounding half to even and raising DbError instead
 * of wrapping.
 */
#include "platform/db/WholeNumbers.h"
#include "platform/db/DbError.h"
#include "platform/db/values/Numeric.h"

#include <cmath>

namespace db {

// NaN is refused first because it compares false with both bounds and would pass the range check.
// The range is checked after rounding, so 32767.5 rounds to 32768 and overflows a 16-bit integer.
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

} // namespace db
