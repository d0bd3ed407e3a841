#pragma once

// Every topic back to its start-up value, the program settings (gParameters) too; the
// components stay, they belong to the main window. Tests call it between cases. It lives above
// the state, the settings and the open chart, as it reaches them all.
void resetGlobals();
