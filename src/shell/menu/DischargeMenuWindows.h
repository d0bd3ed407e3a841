#pragma once

// Fills the main window's slots of the discharge windows (WindowOpeners.h).
void installDischargeMenuWindows();
