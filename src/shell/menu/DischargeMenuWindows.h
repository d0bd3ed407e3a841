#pragma once

// Fills the main window's slots of the discharge windows and the maintained-room dialogs
// (WindowOpeners.h).
void installDischargeMenuWindows();
