#pragma once
#include <QString>
#include <QVariantList>

#include <limits>

namespace server {

// The clause that ends a sorted list's statement where only a part of it is asked for: at
// most `maxRows` rows (0: every row) after the first `skipRows` (both below 0: 0), its values
// added to `bound`; "" for the whole list. The list's order must be total, so that parts
// read one after another hold every row once.
inline QString listPart(int maxRows, int skipRows, QVariantList &bound)
{
    maxRows = qMax(0, maxRows);
    skipRows = qMax(0, skipRows);
    if (maxRows == 0 && skipRows == 0)
        return {};
    bound << (maxRows > 0 ? qint64(maxRows) : qint64(std::numeric_limits<int>::max())) << qint64(skipRows);
    return QStringLiteral(" LIMIT ? OFFSET ?");
}

} // namespace server
