#pragma once
#include <QString>
#include <QVariant>
#include <compare>
#include <optional>

namespace db {

// A dose, or a part amount of a bottle or vial, held exactly in millionths of the unit the
// pharmacy posts (NUMERIC(18,6) in the database). A millionth leaves room below the smallest
// share a nurse works out in part amounts (0.01 ml of a 1,000 ml bag is 0.00001 of it); the
// one rounding, half to even, happens where a text or a share becomes a Dose.
class Dose {
public:
    static constexpr int kDecimals = 6;
    static constexpr qint64 kOne = 1000000;

    constexpr Dose() = default;
    static constexpr Dose fromMillionths(qint64 m) { Dose d; d.m_m = m; return d; }
    static constexpr Dose whole(qint64 n) { return fromMillionths(n * kOne); }

    // What a nurse may type: a plain decimal ("2", "0.5", ".5", "2.") or a fraction of two
    // ("1/2", "5/60", "2.5/60"), blanks around it ignored; the fraction is divided exactly,
    // then rounded. Nothing for anything else: "", ".", "/", "1/", "1/0", "1//2", "1.2.3",
    // "1/2/3", "-1", "1e3", or a number past a billion units.
    static std::optional<Dose> parse(const QString &text);
    // The number a shown text begins with, as the forms read their labels: " 4" 4, " 1.5 ml"
    // 1.5, "-2" -2, "" and "abc" 0. Never fails.
    static Dose read(const QString &text);
    // A stored value: exact text or a whole number as they come, a binary fraction (SQLite
    // keeps REAL) rounded to the millionth; Null and unreadable values are 0.
    static Dose fromVariant(const QVariant &v);

    constexpr qint64 millionths() const { return m_m; }
    // The plain decimal shown and bound, no trailing zeros: "0.5", "0.083333", "2", "-1.25".
    QString toString() const;
    // " 3", "-1.5": a blank in place of the plus sign.
    QString toSigned() const;
    // The nearest whole number, halves to the even neighbour.
    qint64 roundedWhole() const;
    // This dose times part ÷ whole, rounded once; 0 when `whole` is 0.
    Dose share(Dose part, Dose whole) const;

    Dose operator+(Dose o) const { return fromMillionths(m_m + o.m_m); }
    Dose operator-(Dose o) const { return fromMillionths(m_m - o.m_m); }
    Dose &operator+=(Dose o) { m_m += o.m_m; return *this; }
    auto operator<=>(const Dose &) const = default;

private:
    qint64 m_m = 0;
};

} // namespace db
