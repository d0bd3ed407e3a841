#pragma once
// What the nurse typed on the chart's pages and did not save belongs to the baby it was typed
// for: before the chart loads another baby, she is asked once, naming that baby, whether to
// save it for her or drop it.
#include <QString>
#include <functional>
#include <vector>

struct UnsavedEntry {
    QString words;                 // "the nurse's note": what the question lists
    std::function<bool()> unsaved; // something typed and not saved
    std::function<bool()> save;    // saves it for the baby it was typed for; false when not saved (told)
    std::function<void()> drop;    // empties it
};

// Asks about every entry that is unsaved, naming `baby` ("LAST, FIRST (id)"): Yes saves each
// for her, No drops each, Cancel leaves everything as it was. True when none is left unsaved
// (nothing asked when none was); false when the nurse cancelled or a save failed, the failed
// entry and those after it kept.
bool settleUnsavedEntries(const QString &baby, const std::vector<UnsavedEntry> &entries);
