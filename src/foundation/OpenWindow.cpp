/*
 * Tells the nurse when a window slot is empty, and brings an already open modeless window forward,
 * through its work-area frame when it has one.
 */
#include "foundation/OpenWindow.h"
#include "platform/ui/MessageBox.h"

#include <QMdiArea>
#include <QMdiSubWindow>

const QString kWindowNotAvailable = QStringLiteral("This window is not available yet.");

void tellWindowNotAvailable()
{
    ui::MsgBox(kWindowNotAvailable, ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Notification"));
}

bool windowLanded(bool filled)
{
    if (!filled)
        tellWindowNotAvailable();
    return filled;
}

// Returns False when the QPointer went null because the window was destroyed, when the window is
// hidden, or when it was opened for another admission.
bool OpenWindow::bringForward(const QString &id)
{
    if (!window || !window->isVisible() || idNum != id)
        return false;
    // Inside the work area the frame is what the nurse sees: raising the form alone shows nothing.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget())) {
        // A minimized frame is restored before it is made active, so that the nurse sees the
        // window itself.
        if (sub->isMinimized())
            sub->showNormal();
        if (QMdiArea *area = sub->mdiArea())
            area->setActiveSubWindow(sub);
        return true;
    }
    // A window outside the work area has no frame of its own, so it is raised and activated
    // directly.
    window->raise();
    window->activateWindow();
    return true;
}
