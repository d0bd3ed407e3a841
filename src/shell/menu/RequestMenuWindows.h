#pragma once

// Fills the main window's slots of the request windows (WindowOpeners.h).
void installRequestMenuWindows();
