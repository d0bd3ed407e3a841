#pragma once
#include <QDateTime>

namespace db { class Connection; }

namespace server {

struct GeneratorOptions {
    int admissions = 100000;
    int years = 5;          // admissions spread over this many years before `now`
    int wardCensus = 60;    // babies still admitted in the NICU
    quint32 seed = 20261212;
};

// Fills an empty hospital database (after seedDemoHospital) with a large, repeatable
// history for benchmarks: patients, admissions, their flags and histories.
void generateHospital(db::Connection &c, const QDateTime &now, const GeneratorOptions &options = {});

} // namespace server
