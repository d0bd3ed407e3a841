#pragma once
// The reads of the request form's reprint window, on the shared connection. UI-free;
// failures throw db::DbError to the caller.
#include "platform/db/Recordset.h"

#include <QString>
#include <vector>

namespace pharmacy {

// One row per save of the admission's requests of `revenue` ("PH" or "CS"), newest first:
// time, nurse, number of items and the save's key (the fourth field).
db::Recordset ReadRequestTransactions(const QString &revenue, const QString &idNum);

// The items of the save `key`: code, description, frequency, quantity, remarks.
db::Recordset ReadRequestDetails(const QString &revenue, const QString &idNum, const QString &key);

// One item of a save as it stands: its request number, "DESCRIPTION (CODE)", and whether it is
// revoked.
struct SaveItem {
    QString requestNum, name;
    bool revoked = false;
};

// Every item of the save `key` names (the request time and nurse of the request `key`),
// revoked ones too, in request number order; none when there is no such request.
std::vector<SaveItem> ReadSaveItems(const QString &revenue, const QString &idNum, const QString &key);

} // namespace pharmacy
