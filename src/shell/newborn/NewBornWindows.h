#pragma once

// Fills the main window's slots of the newborn windows (the entry, with or without the
// mother, and the request list and log book once they exist).
void installNewBornWindows();
