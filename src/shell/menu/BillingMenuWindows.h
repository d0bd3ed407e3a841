#pragma once

// Fills the main window's slots of the charge posting windows (WindowOpeners.h).
void installBillingMenuWindows();
