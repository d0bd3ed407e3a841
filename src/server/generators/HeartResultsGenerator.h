#pragma once
#include "server/generators/ResultsGenerator.h"

namespace server {

// Adds heart station and department results to the generated admissions (after
// generateHospital): to one admission in `share` one heart station result and one of each
// department (rehabilitation, nuclear, pulmonary, neurology); to the busy admission 100 of
// each on top. Database errors reach the caller.
void generateHeartResults(db::Connection &c, const QDateTime &now, const ResultsGeneratorOptions &options = {});

} // namespace server
