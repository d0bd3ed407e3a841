#pragma once
// Every function of src/ that writes a row of a table keyed by an admission, and whether it
// takes the admission gate's lock. GateRulesTest holds the code to it both ways: a write the
// list does not name fails, and so does a name the code no longer has.
// To refresh it after a merge, print the list as the code has it now and paste the rows below:
//   NURSERY_GATE_RULES_PRINT=1 build/tests/platform/db/test_platform_db GateRulesTest listNamesEveryAdmissionWrite
// (acts and reasons are kept for the functions the list names, a new function gets the act its
// body names, else "?" to fill in).
#include <vector>

namespace gate {

enum class Mark {
    Gated,  // takes the lock
    Exempt, // writes rows that are not the admission's act (the reason says why)
};

struct ListedWrite {
    const char *file;     // inside src/
    const char *function; // "SaveVitalSigns", "Foo::save"
    const char *tables;   // the admission's tables it writes, space-separated; "(run time)" for one named at run time
    const char *act;      // the Act it writes for ("VitalSigns"), space-separated when several share it; "" for an exemption
    Mark mark;
    const char *why;      // an exemption's reason, else ""
};
const std::vector<ListedWrite> &listedWrites();

// Tables keyed by an admission (IDNum, AdmNum, HospNum) whose rows are not a write for it, and why.
struct ExemptTable {
    const char *table;
    const char *why;
};
const std::vector<ExemptTable> &exemptTables();

} // namespace gate
