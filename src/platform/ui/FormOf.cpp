/*
 * Climbs parents from `w` to its window, but stops at the widget directly inside an MDI
 * sub-window.
 */
#include "platform/ui/FormOf.h"

#include <QWidget>

namespace ui {

const QWidget &formOf(const QWidget &w)
{
    const QWidget *form = &w;
    while (!form->isWindow() && form->parentWidget() && !form->parentWidget()->inherits("QMdiSubWindow"))
        form = form->parentWidget();
    return *form;
}

} // namespace ui
