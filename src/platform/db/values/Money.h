#pragma once
#include <QString>
#include <QVariant>
#include <cstdint>
#include <compare>

namespace db {

// The hospital database keeps money and quantities as NUMERIC(12,2): twelve digits, two of
// them after the point.
inline constexpr int kNumericDigits = 12;
inline constexpr int kNumericDecimals = 2;

// The largest such a column keeps, in hundredths: 999,999,999,999 (9,999,999,999.99).
constexpr qint64 largestKeptHundredths()
{
    qint64 h = 1;
    for (int i = 0; i < kNumericDigits; ++i)
        h *= 10;
    static_assert(kNumericDecimals == 2, "hundredths are the columns' smallest step");
    return h - 1;
}

// An amount of money held exactly, in centavos.
class Money {
public:
    constexpr Money() = default;
    static constexpr Money fromCentavos(qint64 c) { Money m; m.m_c = c; return m; }
    // The largest amount an amount column keeps.
    static constexpr Money largest() { return fromCentavos(largestKeptHundredths()); }
    // Parses "1234.5", "-0.05", "1,234.50"; more than two decimals round half to even.
    static Money parse(const QString &text, bool *ok = nullptr);
    static Money fromDouble(double value);
    static Money fromVariant(const QVariant &v);

    constexpr qint64 centavos() const { return m_c; }
    double toDouble() const { return double(m_c) / 100.0; }
    // "1234.50" (no thousands separator): the form stored and bound.
    QString toString() const;
    // "1,234.50": the form shown.
    QString toDisplay() const;

    Money operator+(Money o) const { return fromCentavos(m_c + o.m_c); }
    Money operator-(Money o) const { return fromCentavos(m_c - o.m_c); }
    Money &operator+=(Money o) { m_c += o.m_c; return *this; }
    Money &operator-=(Money o) { m_c -= o.m_c; return *this; }
    Money operator-() const { return fromCentavos(-m_c); }
    // Quantity times price, rounded half to even to the centavo.
    Money times(double factor) const;
    auto operator<=>(const Money &) const = default;

private:
    qint64 m_c = 0;
};

} // namespace db
