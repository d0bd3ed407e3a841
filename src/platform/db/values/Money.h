#pragma once
#include <QString>
#include <QVariant>
#include <cstdint>
#include <compare>

namespace db {

// An amount of money held exactly, in centavos.
class Money {
public:
    constexpr Money() = default;
    static constexpr Money fromCentavos(qint64 c) { Money m; m.m_c = c; return m; }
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
