/*
 * Fits a window into a screen work area, and once watching starts, refits whichever window is
 * active each time the primary screen's available area changes.
 */
#include "shell/WorkArea.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

void KeepInsideWorkArea(QWidget *window, const QRect &workArea)
{
    if (!window)
        return;
    const QRect frame = window->frameGeometry();
    // The title bar and borders: taken off the area so the whole frame fits, e.g. an area 1280
    // wide with 16 of decoration gives a client 1264 wide.
    const QSize decoration = frame.size() - window->size();
    if (workArea.width() < frame.width()) {
        window->move(workArea.left(), window->frameGeometry().top());
        window->resize(workArea.width() - decoration.width(), window->height());
    }
    if (workArea.height() < frame.height()) {
        window->move(window->frameGeometry().left(), workArea.top());
        window->resize(window->width(), workArea.height() - decoration.height());
    }
}

void watchWorkArea(QWidget *owner)
{
    // Without a primary screen nothing is watched.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        QObject::connect(screen, &QScreen::availableGeometryChanged, owner,
                         [](const QRect &area) { KeepInsideWorkArea(QApplication::activeWindow(), area); });
}
