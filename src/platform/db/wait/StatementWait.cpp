/*
 * Keeps the one process-wide wait observer and a count of the waits that have told it Began, and
 * lets WaitTelling report a waiting statement's steps. Only the application object's thread
 * reports. Ended follows only a Began and lowers the count again.
 */
#include "platform/db/wait/StatementWait.h"

#include <QCoreApplication>
#include <QThread>

namespace db {

namespace {

WaitObserver &observerSlot()
{
    // A function-local static is built on first use, whatever the order of static initialisation.
    static WaitObserver o;
    return o;
}

int g_waitsTold = 0;

bool waitsShownHere()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

} // namespace

void setWaitObserver(WaitObserver o)
{
    observerSlot() = std::move(o);
}

const WaitObserver &waitObserver()
{
    return observerSlot();
}

bool waitUnderWay()
{
    return g_waitsTold > 0;
}

void WaitTelling::between(qint64 waitedMs)
{
    m_waitedMs = waitedMs;
    // the window belongs to its own thread; work elsewhere waits unseen
    if (!observerSlot() || !waitsShownHere())
        return;
    if (!m_began) {
        m_began = true;
        // Counted before the observer runs, so waitUnderWay already holds inside its Began
        // handler.
        ++g_waitsTold;
        observerSlot()(WaitStep::Began, waitedMs);
    }
    observerSlot()(WaitStep::Between, waitedMs);
}

void WaitTelling::end()
{
    if (!m_began)
        return;
    m_began = false;
    --g_waitsTold;
    if (observerSlot())
        observerSlot()(WaitStep::Ended, m_waitedMs);
}

} // namespace db
