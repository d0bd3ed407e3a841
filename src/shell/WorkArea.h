#pragma once
#include <QRect>

class QWidget;

// Keeps `window` inside `workArea` (the screen less the task bar): a window wider than the
// area moves to its left edge and takes its width, one taller moves to its top edge and
// takes its height. A window that fits is neither moved nor resized; nullptr does nothing.
void KeepInsideWorkArea(QWidget *window, const QRect &workArea);

// From now on, whenever the primary screen's work area changes, keeps the program's active
// window inside it, for as long as `owner` lives.
void watchWorkArea(QWidget *owner);
