#pragma once
#include "platform/db/values/Money.h"
#include "platform/db/values/Quantity.h"

namespace db {

// An amount held exactly while a line's price is worked out: a count of centavos over a power
// of ten, so that a quantity, a percentage or a reading per hundred never loses a digit on the
// way. It becomes Money once, at the end, rounded half to even to the centavo.
class ExactAmount {
public:
    constexpr ExactAmount() = default;
    ExactAmount(Money m) : m_num(m.centavos()) {} // NOLINT: every Money is exact
    // Quantity times unit price.
    static ExactAmount product(Quantity q, Money price);

    // This amount times `percent` / 100, the percentage held in hundredths (Money's scale:
    // 12.5 % is Money 12.50).
    ExactAmount percent(Money ratePercent) const;
    // This amount times `count` / 100: a unit price per hundred PSI times a reading.
    ExactAmount perHundred(qint64 count) const;
    // This amount spread over a quantity, rounded once like rounded(); std::domain_error
    // for a quantity of 0.
    Money per(Quantity q) const;

    ExactAmount operator+(ExactAmount o) const;
    ExactAmount operator-(ExactAmount o) const { return *this + o.negated(); }

    // The one rounding: half to even, to the centavo.
    Money rounded() const;

private:
    ExactAmount negated() const;
    ExactAmount scaledTo(int decimals) const;
    __int128 m_num = 0; // centavos × 10^m_decimals
    int m_decimals = 0;
};

} // namespace db
