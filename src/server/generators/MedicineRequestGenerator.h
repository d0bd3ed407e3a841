#pragma once
#include <QDateTime>
#include <QString>

namespace db { class Connection; }

namespace server {

struct MedicineRequestOptions {
    int admissions = 100000; // the generated admissions (GeneratorOptions)
    int items = 20000;       // the generated item master (InventoryOptions)
    quint32 seed = 20261214;
    int longStays = 4; // admissions of 180 days: 400 issued medicine lines, 20,000 doses given
};

// The admission number of long stay k (0 .. longStays - 1).
QString longStayAdmission(const MedicineRequestOptions &options, int k);

// Adds one to four requested medicines per generated admission, each request under a number
// of its own, with most of each quantity administered (after generateInventory). Database
// errors reach the caller. The long stays get their medicines as pharmacy issues on the
// stock card, listed as their medicine rows, with the doses recorded against those rows.
void generateMedicineRequests(db::Connection &c, const QDateTime &now, const MedicineRequestOptions &options = {});

} // namespace server
