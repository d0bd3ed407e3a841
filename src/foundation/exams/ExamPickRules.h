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

    // What a department picker does differently. Its opener ran the gate; a picker's list
    // finds its rows by the item's text (STRING), and an exam already on the grid ends the
    // click silently, the tick staying.
    bool byItemText = false;
    // Client "ZOR" under cash basis for the department: the exam's restriction is read
    // before any other check. Not read when empty or answering False.
    std::function<bool()> restricted;
    // The price: the procedure with gExamRateClass; the rate class letter choosing the
    // department's rate F ("F") or the procedure; or none (AMOUNT stays empty).
    enum class Price { Procedure, RateClass, None };
    Price price = Price::Procedure;
    bool stat = true;             // STAT from the remarks dialog, else ""
    bool portable = true;         // PORTABLE written (never for the laboratory)
    bool requestingDoctor = true; // the requesting doctor column written
};
