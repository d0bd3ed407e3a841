/*
 * Carries a line price as an exact 128-bit count of centavos scaled by a power of ten, and turns
 * it into Money once through the shared half-even division. Each multiplying step adds the
 * decimals of its factor and throws std::overflow_error past 18. Addition first brings both
 * operands to the larger scale, and subtraction adds the negation.
 */
#include "platform/db/values/ExactAmount.h"
#include "platform/db/values/WideMath.h"

#include <algorithm>
#include <stdexcept>

namespace db {

namespace {

// Far beyond any amount a slip holds, well inside 128 bits.
constexpr int kMostDecimals = 18;

} // namespace

ExactAmount ExactAmount::product(Quantity q, Money price)
{
    ExactAmount a;
    // Hundredths times centavos is centavos with two more decimals: 1.50 × 2.00 gives 150 × 200 =
    // 30,000 over 10^2, which is 300 centavos.
    a.m_num = __int128(q.hundredths()) * price.centavos();
    a.m_decimals = 2;
    return a;
}

ExactAmount ExactAmount::scaledTo(int decimals) const
{
    ExactAmount a = *this;
    // operator+ calls this only with at least the present decimals, so the scale only grows.
    a.m_num *= pow10(decimals - m_decimals);
    a.m_decimals = decimals;
    return a;
}

ExactAmount ExactAmount::percent(Money ratePercent) const
{
    ExactAmount a = *this;
    a.m_num *= ratePercent.centavos();
    a.m_decimals += 4; // hundredths of a percent
    if (a.m_decimals > kMostDecimals)
        throw std::overflow_error("An amount was worked out to more decimals than it can hold.");
    return a;
}

ExactAmount ExactAmount::perHundred(qint64 count) const
{
    ExactAmount a = *this;
    a.m_num *= count;
    a.m_decimals += 2;
    if (a.m_decimals > kMostDecimals)
        throw std::overflow_error("An amount was worked out to more decimals than it can hold.");
    return a;
}

Money ExactAmount::per(Quantity q) const
{
    if (q.hundredths() == 0)
        throw std::domain_error("An amount cannot be spread over a quantity of 0.");
    // Multiplying by 100 turns the quantity's hundredths back into whole units before the single
    // rounded division.
    return Money::fromCentavos(qint64(divideSignedHalfEven(m_num * 100, pow10(m_decimals) * q.hundredths())));
}

ExactAmount ExactAmount::operator+(ExactAmount o) const
{
    const int d = std::max(m_decimals, o.m_decimals);
    ExactAmount a = scaledTo(d);
    a.m_num += o.scaledTo(d).m_num;
    return a;
}

ExactAmount ExactAmount::negated() const
{
    ExactAmount a = *this;
    a.m_num = -a.m_num;
    return a;
}

Money ExactAmount::rounded() const
{
    return Money::fromCentavos(qint64(divideSignedHalfEven(m_num, pow10(m_decimals))));
}

} // namespace db
