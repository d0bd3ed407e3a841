#pragma once
// The request gate of a line of the chart's "Other Departments" list: the right, the closed
// account, the department's clearance, the final order (shown only for a ticked line, which
// keeps its tick), a removed tick ending the click, then the department's cash-basis step:
// its flag (the admission's flags, the MRI and mammography flags, or the other departments'
// procedure; no row ends the click silently), its warning, client "ZOR"'s exception and the
// supervisor's STAT bypass where the department has them.
#include "foundation/gate/RequestGate.h"

#include <QString>
#include <functional>

struct DepartmentLineHooks {
    std::function<bool()> ticked; // the clicked line carries its tick
    std::function<void()> untick; // the line's un-tick
    std::function<void()> found;  // the department's flag is about to be read (its window prepared)
    std::function<void()> open;   // the department's window
    std::function<void()> openBypass; // the window the supervisor's bypass opens
};

// "Physical Therapy", "CT-Scan " (its blank kept), ...; for any other code the trimmed line
// less its last two characters.
QString DepartmentDisplayName(const QString &line);
// The department code: the line's last two characters.
QString DepartmentLineCode(const QString &line);

// The gate of the line for the admission `idNum`. Reads reach the caller when they fail.
gate::Entry DepartmentLineGate(const QString &line, const QString &idNum, const DepartmentLineHooks &hooks);
