/*
 * Holds the double-based helpers: rounding to the nearest whole number under the default rounding
 * mode, and reading the leading signed decimal of a text, with 0 when there are no digits.
 */
#include "platform/db/values/Numeric.h"

#include <cmath>
#include <limits>

namespace db {

double roundHalfEven(double value)
{
    return std::nearbyint(value); // default FE_TONEAREST is half to even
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
    // The ASCII test narrows isDigit, which alone would also accept digits of other scripts.
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) { ++i; digits = true; }
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) { ++i; digits = true; }
    }
    // A lone sign or point counts as no number, so "-" and "." give 0.
    if (!digits)
        return 0.0;
    return text.mid(start, i - start).toDouble();
}

} // namespace db
