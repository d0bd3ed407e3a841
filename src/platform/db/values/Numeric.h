#pragma once
#include <QString>
#include <cstdint>

namespace db {

// Whole-number conversions with the rules the stored data and the old client share:
// fractions round half to even, and a value outside the target range is an error
// (DbError::Overflow), never a silent wrap.
qint16 toInt16(double value);
qint32 toInt32(double value);
double roundHalfEven(double value);

// Leading-number parse of a text: "120/" gives 120, " 12.5kg" gives 12.5, "abc" gives 0.
double val(const QString &text);

} // namespace db
