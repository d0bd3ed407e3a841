#pragma once
// The tables whose rows a window shows and the nurse then updates or deletes. Such a row is
// written back only through db::updateAsShown / deleteAsShown, or replaced as a set only after
// db::requireAsShown in the same function: they compare what is stored now with what the window
// showed. GateRulesTest fails on a plain UPDATE, DELETE or overwriting insert of one of them
// that the exceptions below do not name, and on an exception the code no longer has, so the
// list shrinks as the editors move onto the compare.
#include <vector>

namespace gate {

struct EditedTable {
    const char *table;  // "STATION.tbNurseNotes"
    const char *window; // the window that shows and edits its rows
};
const std::vector<EditedTable> &editedTables();

// A plain UPDATE, DELETE or overwriting insert of an edited table, and why it may stay plain.
struct PlainWrite {
    const char *file;     // inside src/
    const char *function; // as GateList names it
    const char *table;
    const char *why;
};
const std::vector<PlainWrite> &plainWrites();

} // namespace gate
