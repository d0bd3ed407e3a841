#include "platform/db/wait/StatementWait.h"

#include <QCoreApplication>
#include <QThread>

namespace db {

namespace {

WaitObserver &observerSlot()
{
    static WaitObserver o;
    return o;
}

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

void WaitTelling::between(qint64 waitedMs)
{
    m_waitedMs = waitedMs;
    // the window belongs to its own thread; work elsewhere waits unseen
    if (!observerSlot() || !waitsShownHere())
        return;
    if (!m_began) {
        m_began = true;
        observerSlot()(WaitStep::Began, waitedMs);
    }
    observerSlot()(WaitStep::Between, waitedMs);
}

void WaitTelling::end()
{
    if (!m_began)
        return;
    m_began = false;
    if (observerSlot())
        observerSlot()(WaitStep::Ended, m_waitedMs);
}

} // namespace db
