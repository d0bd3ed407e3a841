#include "foundation/MouseWheel.h"
#include "platform/ui/FlexGrid.h"

#include <QRect>
#include <QWidget>

bool IsPointInWindow(const QWidget *window, int x, int y)
{
    if (!window)
        return false;
    const QRect onScreen(window->mapToGlobal(QPoint(0, 0)), window->size());
    // QRect::contains takes the right and bottom edges as inside, as the window rectangle does.
    return onScreen.contains(x, y);
}

void ScrollGridByWheel(ui::FlexGrid &grid, int, int rotation, int, int)
{
    const int last = grid.Rows() - 1;
    if (last < 1)
        return;
    const int top = grid.TopRow();
    grid.setTopRow(rotation > 0 ? qMax(1, top - 1) : qMin(last, top + 1));
}

namespace {

// The part of `w` its parents leave in view, on the screen: a grid partly scrolled out of
// a scroll area lies under other controls there.
QRect seenOnScreen(const QWidget *w)
{
    QRect seen(w->mapToGlobal(QPoint(0, 0)), w->size());
    for (const QWidget *p = w->parentWidget(); p; p = p->isWindow() ? nullptr : p->parentWidget())
        seen &= QRect(p->mapToGlobal(QPoint(0, 0)), p->size());
    return seen;
}

} // namespace

void ScrollGridsUnderPoint(QWidget &window, int mouseKeys, int rotation, int x, int y)
{
    for (ui::FlexGrid *grid : window.findChildren<ui::FlexGrid *>())
        if (grid->isVisible() && IsPointInWindow(grid, x, y) && seenOnScreen(grid).contains(x, y))
            ScrollGridByWheel(*grid, mouseKeys, rotation, x, y);
}
