/*
 * Keeps wanted timers running only while one window is active. want() records the wish and applies
 * it at once, and the window's activation events apply it again to every wanted timer.
 */
#include "shell/polls/FrontTimers.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

FrontTimers::FrontTimers(QWidget &window, QObject *parent) : QObject(parent), m_window(window)
{
    window.installEventFilter(this);
}

void FrontTimers::want(QTimer *timer, bool on)
{
    if (on)
        m_wanted.insert(timer);
    else
        m_wanted.remove(timer);
    follow(timer);
}

void FrontTimers::follow(QTimer *timer)
{
    if (m_wanted.contains(timer) && !m_behind) {
        // A timer that is already running is left alone, so reactivation does not restart its
        // interval.
        if (!timer->isActive())
            timer->start();
    } else {
        timer->stop();
    }
}

bool FrontTimers::eventFilter(QObject *o, QEvent *e)
{
    if (o == &m_window && (e->type() == QEvent::WindowActivate || e->type() == QEvent::WindowDeactivate)) {
        m_behind = e->type() == QEvent::WindowDeactivate;
        for (QTimer *t : std::as_const(m_wanted))
            follow(t);
    }
    return QObject::eventFilter(o, e);
}
