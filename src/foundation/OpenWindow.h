#pragma once
// How the main window and the chart open the windows of other subsystems through their slots
// (WindowOpeners, ChartWindows): the program fills every slot at start-up; a test fills only
// those it needs, and an empty slot tells the nurse so instead of opening nothing.
#include <QPointer>
#include <QString>
#include <QWidget>

// The nurse's word for an empty slot: "This window is not available yet.".
extern const QString kWindowNotAvailable;

// Tells the nurse kWindowNotAvailable through the message service.
void tellWindowNotAvailable();

// True when `slot` holds its window; otherwise the nurse is told kWindowNotAvailable through
// the message service and the answer is False. The one place that decides it.
bool windowLanded(bool filled);
template <class F>
bool windowLanded(const F &slot)
{
    return windowLanded(static_cast<bool>(slot));
}

// Runs `slot` with `args`, or tells the nurse kWindowNotAvailable.
template <class F, class... A>
void openWindow(const F &slot, A &&...args)
{
    if (windowLanded(slot))
        slot(std::forward<A>(args)...);
}

// A modeless window shown beside the chart, and the admission it was opened for.
struct OpenWindow {
    QPointer<QWidget> window;
    QString idNum;

    // While the window is still shown for `id`: brought forward as the work area's active
    // child (or as a top-level window outside it), and True.
    bool bringForward(const QString &id);
};
