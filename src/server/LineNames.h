#pragma once
// The item name of a posted line, as the billing reports print it (reports/LineItemName.sql and
// LineRequested.sql, compiled in): from the catalogue of the line's revenue.
#include <QString>

namespace server {

// An SQL expression over a line aliased B (RevenueID, ItemID, Requested) that names its item.
QString lineItemNameSql();
// An SQL expression over a posted line aliased B (IDNum, RevenueID, ItemID, RefNum): 1 when it
// is the charge of a request, which makes a code that is an exam and a service the exam.
QString lineRequestedSql();

} // namespace server
