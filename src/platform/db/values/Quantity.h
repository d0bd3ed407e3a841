#pragma once
#include "platform/db/values/Money.h"

#include <QString>
#include <QVariant>
#include <compare>

namespace db {

// A quantity or a stock level held exactly, in hundredths (NUMERIC(12,2) in the database):
// the twin of Money for the things counted rather than paid.
class Quantity {
public:
    constexpr Quantity() = default;
    static constexpr Quantity fromHundredths(qint64 h) { Quantity q; q.m_h = h; return q; }
    static constexpr Quantity whole(qint64 n) { return fromHundredths(n * 100); }
    // The largest quantity a quantity column keeps.
    static constexpr Quantity largest() { return fromHundredths(largestKeptHundredths()); }
    // The number a typed text starts with, as the grids read it: "12abc" 12, "2/3" 2,
    // " 1.5 ml" 1.5, "" and "abc" 0; past two decimals it rounds half to even. Never fails.
    static Quantity read(const QString &text);
    // A stored value; Null and unreadable values are 0.
    static Quantity fromVariant(const QVariant &v);

    constexpr qint64 hundredths() const { return m_h; }
    // The plain decimal text the grids write and the statements bind: "37.5", "126", "-0.25".
    QString toString() const;

    // This quantity times a unit price, rounded half to even to the centavo.
    Money times(Money price) const;

    Quantity operator+(Quantity o) const { return fromHundredths(m_h + o.m_h); }
    Quantity operator-(Quantity o) const { return fromHundredths(m_h - o.m_h); }
    Quantity operator-() const { return fromHundredths(-m_h); }
    Quantity &operator+=(Quantity o) { m_h += o.m_h; return *this; }
    auto operator<=>(const Quantity &) const = default;

private:
    qint64 m_h = 0;
};

} // namespace db
