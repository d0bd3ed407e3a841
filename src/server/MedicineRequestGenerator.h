#pragma once
#include <QDateTime>

namespace db { class Connection; }

namespace server {

struct MedicineRequestOptions {
    int admissions = 100000; // the generated admissions (GeneratorOptions)
    int items = 20000;       // the generated item master (InventoryOptions)
    quint32 seed = 20261214;
};

// Adds one to four requested medicines per generated admission, each request under a number
// of its own, with most of each quantity administered (after generateInventory). Database
// errors reach the caller.
void generateMedicineRequests(db::Connection &c, const QDateTime &now, const MedicineRequestOptions &options = {});

} // namespace server
