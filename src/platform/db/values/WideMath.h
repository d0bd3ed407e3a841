#pragma once
// The exact integer steps Dose and ExactAmount share: 128 bits leave room for every product
// of an amount, a quantity and a percentage before the one rounding.

namespace db {

using Wide = __int128;

inline Wide pow10(int n)
{
    Wide p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// n ÷ d for n >= 0, d > 0, halves to the even neighbour.
inline Wide divideHalfEven(Wide n, Wide d)
{
    Wide q = n / d;
    const Wide r2 = (n % d) * 2;
    if (r2 > d || (r2 == d && q % 2 != 0))
        ++q;
    return q;
}

// n ÷ d of either sign (d != 0), halves to the even neighbour.
inline Wide divideSignedHalfEven(Wide n, Wide d)
{
    const bool negative = (n < 0) != (d < 0);
    const Wide q = divideHalfEven(n < 0 ? -n : n, d < 0 ? -d : d);
    return negative ? -q : q;
}

} // namespace db
