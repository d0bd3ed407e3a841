#pragma once
// The reads of the request form's reprint window, on the shared connection. UI-free;
// failures throw db::DbError to the caller.
#include "platform/db/Recordset.h"

#include <QString>

namespace pharmacy {

// One row per save of the admission's requests of `revenue` ("PH" or "CS"), newest first:
// time, nurse, number of items and the save's key (the fourth field).
db::Recordset ReadRequestTransactions(const QString &revenue, const QString &idNum);

// The items of the save `key`: code, description, frequency, quantity, remarks.
db::Recordset ReadRequestDetails(const QString &revenue, const QString &idNum, const QString &key);

} // namespace pharmacy
