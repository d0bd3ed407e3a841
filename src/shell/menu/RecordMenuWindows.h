#pragma once

// Fills the main window's slots of the ward record windows: the fluid sheet and the stock
// monitoring report (WindowOpeners.h).
void installRecordMenuWindows();
