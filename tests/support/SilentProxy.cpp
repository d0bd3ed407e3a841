#include "support/SilentProxy.h"
#include "platform/db/ConnectionInfo.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace testsupport {

namespace {

sockaddr_in loopback(int port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(quint16(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

} // namespace

SilentProxy::SilentProxy(int targetPort) : m_targetPort(targetPort)
{
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = loopback(0);
    ::bind(m_listen, reinterpret_cast<sockaddr *>(&a), sizeof a);
    ::listen(m_listen, 16);
    socklen_t len = sizeof a;
    ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&a), &len);
    m_port = ntohs(a.sin_port);
    m_thread = std::thread([this] { serve(); });
}

SilentProxy::~SilentProxy()
{
    // serve checks m_stop once per poll round, which waits at most 20 ms, so the join returns soon
    // after.
    m_stop = true;
    m_thread.join();
    ::close(m_listen);
}

QString SilentProxy::through(const QString &connectionString) const
{
    db::ConnectionInfo info = db::ConnectionInfo::parse(connectionString);
    // Only host and port change; user, password and database stay as given.
    info.host = QStringLiteral("127.0.0.1");
    info.port = m_port;
    return info.toString();
}

void SilentProxy::serve()
{
    std::vector<std::pair<int, int>> pairs; // client, server
    char buffer[65536];
    while (!m_stop) {
        std::vector<pollfd> fds{{m_listen, POLLIN, 0}};
        // While paused only the listening socket is polled: new connections are still accepted,
        // but no bytes move either way.
        if (!m_paused)
            for (const auto &[client, server] : pairs) {
                fds.push_back({client, POLLIN, 0});
                fds.push_back({server, POLLIN, 0});
            }
        if (::poll(fds.data(), nfds_t(fds.size()), 20) <= 0)
            continue;
        if (fds[0].revents & POLLIN) {
            const int client = ::accept(m_listen, nullptr, nullptr);
            const int server = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in a = loopback(m_targetPort);
            if (client >= 0 && ::connect(server, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0) {
                pairs.emplace_back(client, server);
            } else {
                ::close(client);
                ::close(server);
            }
            // The new pair has no entry in fds yet, so the indexes would no longer match the
            // pairs.
            continue; // the list of sockets changed
        }
        for (size_t i = 1; i < fds.size(); ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            // fds[1] and fds[2] belong to pairs[0], so i = 4 gives pair 1.
            auto &pair = pairs[(i - 1) / 2];
            const int from = fds[i].fd, to = from == pair.first ? pair.second : pair.first;
            const ssize_t n = ::recv(from, buffer, sizeof buffer, 0);
            if (n <= 0) { // one side closed: so does the other
                ::close(pair.first);
                ::close(pair.second);
                // The pair is marked rather than removed, so the fds indexes of later pairs still
                // match during this pass.
                pair = {-1, -1};
                continue;
            }
            // send may take fewer bytes than asked, so it repeats until all n are passed on or the
            // other side fails.
            for (ssize_t sent = 0; sent < n;) {
                const ssize_t k = ::send(to, buffer + sent, size_t(n - sent), MSG_NOSIGNAL);
                if (k <= 0)
                    break;
                sent += k;
            }
        }
        // erase_if returns how many pairs were removed, and each counts as one ended session.
        m_ended += int(std::erase_if(pairs, [](const auto &p) { return p.first < 0; }));
    }
    for (const auto &[client, server] : pairs) {
        ::close(client);
        ::close(server);
    }
}

} // namespace testsupport
