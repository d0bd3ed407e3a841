#pragma once
#include <QDateTime>

namespace db { class Connection; }

namespace server {

struct BillingOptions {
    int billedLines = 500000;
    int admissions = 100000; // the generated admissions the lines are spread over (GeneratorOptions)
    quint32 seed = 20261214;
};

// Adds posted charge history to a generated hospital (after generateHospital): bill lines on
// charge slips of one to nine lines each, posted at the NICU station, with their log book
// rows, and moves the slip counter past them. Database errors reach the caller.
void generateBilledLines(db::Connection &c, const QDateTime &now, const BillingOptions &options = {});

} // namespace server
