#include "platform/db/postgres/StatementWatch.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <libpq-fe.h>
#include <map>
#include <mutex>
#include <sys/socket.h>
#include <thread>
#include <utility>

namespace db {

namespace {

using Clock = std::chrono::steady_clock;

struct Watched {
    PGcancel *cancel = nullptr; // given to the thread that sends it once the limit passes
    int socket = -1;
    Clock::time_point due;
    bool fired = false;
    bool cut = false;
};

// One thread for the process, asleep until the nearest limit.
class Watcher {
public:
    static Watcher &instance()
    {
        static Watcher *w = new Watcher; // outlives static destruction: a statement may still run
        return *w;
    }

    unsigned long long arm(PGconn *pg, int limitMs)
    {
        Watched w;
        w.cancel = PQgetCancel(pg);
        w.socket = PQsocket(pg);
        w.due = Clock::now() + std::chrono::milliseconds(limitMs);
        std::lock_guard lock(m_mutex);
        const unsigned long long id = ++m_next;
        m_watched.emplace(id, w);
        if (!m_thread.joinable())
            m_thread = std::thread([this] { watch(); });
        if (w.due < m_sleepsUntil) // a later limit waits for the watcher's own wake
            m_wake.notify_one();
        return id;
    }

    bool disarm(unsigned long long id)
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_watched.find(id);
        if (it == m_watched.end())
            return false;
        const bool fired = it->second.fired;
        if (it->second.cancel)
            PQfreeCancel(it->second.cancel);
        m_watched.erase(it);
        return fired;
    }

    bool fired(unsigned long long id)
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_watched.find(id);
        return it != m_watched.end() && it->second.fired;
    }

    bool cut(unsigned long long id)
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_watched.find(id);
        return it != m_watched.end() && it->second.cut;
    }

private:
    void watch()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            Clock::time_point next = Clock::time_point::max();
            const Clock::time_point now = Clock::now();
            for (auto &[id, w] : m_watched) {
                if (w.due > now) {
                    next = std::min(next, w.due);
                    continue;
                }
                if (!w.fired) {
                    w.fired = true;
                    // PQcancel waits for the server's answer, which a silent server never
                    // gives: sent from a thread of its own that may wait as long as it likes
                    if (PGcancel *cancel = std::exchange(w.cancel, nullptr))
                        std::thread([cancel] {
                            char error[256];
                            PQcancel(cancel, error, sizeof error);
                            PQfreeCancel(cancel);
                        }).detach();
                    w.due = now + std::chrono::milliseconds(StatementWatch::kCutAfterCancelMs);
                    next = std::min(next, w.due);
                } else if (w.socket >= 0) {
                    // still waiting after the cancel: the waiting thread's read ends at once,
                    // and the session with it; the descriptor stays the session's to close
                    ::shutdown(w.socket, SHUT_RDWR);
                    w.socket = -1;
                    w.cut = true;
                }
            }
            m_sleepsUntil = next;
            if (next == Clock::time_point::max())
                m_wake.wait(lock);
            else
                m_wake.wait_until(lock, next);
            m_sleepsUntil = Clock::time_point::min(); // awake: it looks at every limit again
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::map<unsigned long long, Watched> m_watched;
    unsigned long long m_next = 0;
    Clock::time_point m_sleepsUntil = Clock::time_point::max();
    std::thread m_thread;
};

} // namespace

StatementWatch::StatementWatch(PGconn *pg, int limitMs)
{
    if (pg && limitMs > 0 && PQsocket(pg) >= 0)
        m_id = Watcher::instance().arm(pg, limitMs);
}

StatementWatch::~StatementWatch()
{
    if (m_id)
        Watcher::instance().disarm(m_id);
}

bool StatementWatch::fired() const
{
    return m_id && Watcher::instance().fired(m_id);
}

bool StatementWatch::cut() const
{
    return m_id && Watcher::instance().cut(m_id);
}

} // namespace db
