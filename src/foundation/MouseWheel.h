#pragma once
// The windows' mouse-wheel members pass a wheel turn to the grid under the pointer.
class QWidget;
namespace ui { class FlexGrid; }

// True when the screen point (x, y) lies inside `window`, edges included; False for no window.
bool IsPointInWindow(const QWidget *window, int x, int y);
// Scrolls `grid` one row: up for a rotation above 0, never above row 1; down otherwise,
// never past the last row. A grid without data rows stays as it is.
void ScrollGridByWheel(ui::FlexGrid &grid, int mouseKeys, int rotation, int x, int y);
// Every grid inside `window` that holds the screen point (x, y) scrolls by `rotation`.
void ScrollGridsUnderPoint(QWidget &window, int mouseKeys, int rotation, int x, int y);
