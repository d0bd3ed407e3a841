#pragma once

// Fills the main window's slots of the maintained-room dialogs (WindowOpeners.h).
void installDischargeMenuWindows();
