#pragma once
#include <QString>
#include <atomic>
#include <thread>

namespace testsupport {

// A stand-in for a database server that stops answering without refusing anything (stopped,
// or its network silent): it forwards 127.0.0.1:port() to `targetPort` on its own thread, and
// while paused it reads nothing from either side, so statements wait as on such a server.
class SilentProxy {
public:
    explicit SilentProxy(int targetPort);
    ~SilentProxy();
    SilentProxy(const SilentProxy &) = delete;
    SilentProxy &operator=(const SilentProxy &) = delete;
    int port() const { return m_port; }
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }
    // Sessions that ended so far: one the server ended counts once its last words were passed on.
    int ended() const { return m_ended; }
    // `connectionString` (a PostgreSQL address) through this proxy.
    QString through(const QString &connectionString) const;

private:
    void serve();
    int m_targetPort;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_paused{false};
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_ended{0};
    std::thread m_thread;
};

} // namespace testsupport
