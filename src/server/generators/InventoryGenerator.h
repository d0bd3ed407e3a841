#pragma once
#include <QDateTime>

namespace db { class Connection; }

namespace server {

struct InventoryOptions {
    int items = 20000;          // four in five medicines, the rest supplies
    int generics = 2000;
    int stockcardLines = 500000;
    int admissions = 100000;    // the generated admissions the lines are spread over (GeneratorOptions)
    quint32 seed = 20261213;
};

// Adds a large, repeatable item master to a generated hospital (after generateHospital):
// generics, items with rate-class and company prices, stock at every inventory location and
// stock-card lines of the generated admissions. Database errors reach the caller.
void generateInventory(db::Connection &c, const QDateTime &now, const InventoryOptions &options = {});

} // namespace server
