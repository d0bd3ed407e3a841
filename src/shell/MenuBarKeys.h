#pragma once

class QMainWindow;

// The menu bar is reached by keys as on any desktop: Alt pressed and let go alone, or F10
// where the window in front does not take it for itself, opens the first menu; the arrow
// keys go on from there.
void reachMenuBarByKeys(QMainWindow &main);
