#pragma once

// Fills the main window's slots of the newborn windows: the entry, with or without the
// mother, the request list and the nursery log book.
void installNewBornWindows();
