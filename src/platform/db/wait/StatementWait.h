#pragma once
#include <QtGlobal>
#include <functional>

namespace db {

// A statement of the window's thread that waits for another workstation (PostgreSQL: its
// rows; SQLite: its write lock) waits in short tries rather than in one piece, and between
// the tries the wait observer is told, so the window can repaint meanwhile. So is one whose
// answer the PostgreSQL server keeps back past a second (a silent network, a slow server),
// at each short wait on the socket until its limit. The observer must not use the waiting
// connection (it refuses, in words) nor let the nurse's input act on the waiting window.
// Waits of work on other threads are not told.
enum class WaitStep {
    Began,   // the first try gave way: Between follows at once
    Between, // between two tries; `waitedMs` since the statement began to wait
    Ended,   // the statement went through or gave up
};
using WaitObserver = std::function<void(WaitStep step, qint64 waitedMs)>;

// One for the process; none: the window stays as it is while a statement waits.
void setWaitObserver(WaitObserver observer);
const WaitObserver &waitObserver();

// Whether a statement of the window's thread is waiting and has told the observer so (between
// its Began and Ended): whatever the window runs meanwhile is still inside that action.
bool waitUnderWay();

// How long one try waits before the window is let repaint.
inline constexpr int kWaitSliceMs = 150;
// How long a statement waits before the nurse is shown it does (the lock-wait indicator, the
// wait notice).
inline constexpr int kWaitShownMs = 1000;

// Tells the observer (if any) of a wait on the window's thread. Began is told once; Ended
// only when Began was.
class WaitTelling {
public:
    WaitTelling() = default;
    ~WaitTelling() { end(); }
    WaitTelling(const WaitTelling &) = delete;
    WaitTelling &operator=(const WaitTelling &) = delete;
    // Between two tries: Began first once, then Between.
    void between(qint64 waitedMs);
    void end();
    bool began() const { return m_began; }

private:
    bool m_began = false;
    qint64 m_waitedMs = 0;
};

} // namespace db
