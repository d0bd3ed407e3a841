#pragma once

// Fills the main window's slots of the request windows that have landed (WindowOpeners.h).
void installRequestMenuWindows();
