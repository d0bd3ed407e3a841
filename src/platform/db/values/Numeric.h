#pragma once
#include <QString>
#include <cstdint>

namespace db {

// Fractions to the nearest whole number, a half to the even one (the whole-number conversions
// of WholeNumbers.h round so).
double roundHalfEven(double value);

// Leading-number parse of a text: "120/" gives 120, " 12.5kg" gives 12.5, "abc" gives 0.
double val(const QString &text);

} // namespace db
