#pragma once

class QWidget;

namespace ui {

// The form `w` lies on: its window, or the window of the work area that holds it.
const QWidget &formOf(const QWidget &w);

} // namespace ui
