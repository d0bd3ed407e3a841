#pragma once
// How one exam list differs in the chart's one pick routine: the department, the list's
// name on its order rows, the laboratory's profiles, the remarks dialog's specimen and the
// columns written. The department pickers hand theirs to the chart's routine through
// chartHooks().pickExam.
#include "foundation/gate/RequestGate.h"

#include <QString>
#include <functional>

struct ExamPickRules {
    QString department; // "LB", "XR", "US", ...
    QString listName;   // LIST of the order rows: "lstListLaboratory", ...
    // Laboratory: the profile bookkeeping, the exam code handed to the remarks dialog, and
    // the AM pick-up but no portable column.
    bool laboratory = false;
    // The entry point's request gate, run on every click before the tick is looked at;
    // every click passes when empty. Under cash basis (client "ZOR") the chain checks the
    // exam's restriction and un-ticks the item once its row is added.
    std::function<gate::Outcome()> gate;
};
