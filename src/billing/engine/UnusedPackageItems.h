#pragma once
#include <QString>
#include <vector>

namespace db {
class AdmissionLock;
class Connection;
} // namespace db

// A package's item the nurse left out of a posted slip.
struct UnusedPackageItem {
    QString package, item, revenue, quantity, unitPrice, location;
};

// Records each item under the admission the lock holds, the nurse and the slip, on `c` inside
// the caller's transaction. A failure throws db::DbError and leaves the rollback to the caller.
void SaveUnusedPackageItems(db::Connection &c, const db::AdmissionLock &lock, const QString &userId, const QString &slipNo,
                            const std::vector<UnusedPackageItem> &items);
