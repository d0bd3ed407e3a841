#pragma once
#include <QtGlobal>

namespace db {

// Whole-number conversions with the rules the stored data and the old client share:
// fractions round half to even, and a value outside the target range is an error
// (DbError::Overflow), never a silent wrap. Beside the database's error, which they raise.
qint16 toInt16(double value);
qint32 toInt32(double value);

} // namespace db
