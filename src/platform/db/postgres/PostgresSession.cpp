/*
 * Two libpq checks that never hold the caller's thread for long. One peeks at an idle session's
 * socket for anything the server has sent. The other starts a trial session and drives
 * PQconnectPoll by polling its socket in kWaitSliceMs slices, running the caller's callback
 * between quiet slices until the session is up, refused or past its limit.
 */
#include "platform/db/postgres/PostgresSession.h"

#include "platform/db/wait/StatementWait.h"
#include "platform/db/postgres/PostgresWire.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <cerrno>
#include <cstring>
#include <libpq-fe.h>
#include <poll.h>
#include <vector>

namespace db {

bool postgresSessionEnded(const QSqlDatabase &db)
{
    if (db.driverName() != QLatin1String("QPSQL"))
        return false;
    PGconn *pg = postgresHandle(db);
    if (!pg || PQstatus(pg) == CONNECTION_BAD)
        return true;
    const int socket = PQsocket(pg);
    if (socket < 0)
        return true;
    pollfd p{socket, POLLIN, 0};
    // A zero timeout makes poll report only whether data or a hangup is pending now; it never
    // waits.
    return ::poll(&p, 1, 0) > 0;
}

bool postgresServerTakesSession(const QStringList &keywords,
                                const std::function<void()> &whileWaiting, QString *why)
{
    std::vector<QByteArray> keys, values;
    const auto set = [&](const QString &key, const QString &value) {
        // An empty value adds no keyword at all, so libpq uses its own default for that keyword.
        if (value.isEmpty())
            return;
        keys.push_back(key.toUtf8());
        values.push_back(value.toUtf8());
    };
    int limitMs = 15000;
    for (const QString &o : keywords) {
        const qsizetype eq = o.indexOf(u'=');
        // eq <= 0 skips entries with no '=' and entries with nothing before it.
        if (eq <= 0)
            continue;
        const QString key = o.left(eq).trimmed(), value = o.mid(eq + 1);
        set(key, value);
        // connect_timeout is in seconds, so "connect_timeout=5" sets 5000 ms. A value of 0 or a
        // non-number leaves the limit at 15000.
        if (key == QLatin1String("connect_timeout") && value.toInt() > 0)
            limitMs = value.toInt() * 1000;
    }
    std::vector<const char *> k, v;
    for (size_t i = 0; i < keys.size(); ++i) {
        k.push_back(keys[i].constData());
        v.push_back(values[i].constData());
    }
    // Both arrays end with nullptr, which marks the end of libpq's keyword list. The QByteArrays
    // in keys and values own the bytes these pointers refer to.
    k.push_back(nullptr);
    v.push_back(nullptr);

    PGconn *pg = PQconnectStartParams(k.data(), v.data(), 0);
    // The guard calls PQfinish on every return, so the trial session is closed whether it came up
    // or not.
    const auto finish = qScopeGuard([pg] { PQfinish(pg); });
    const auto failed = [&](const QString &words) {
        if (why)
            *why = words.trimmed();
        return false;
    };
    if (!pg || PQstatus(pg) == CONNECTION_BAD)
        return failed(pg ? QString::fromUtf8(PQerrorMessage(pg)) : QStringLiteral("out of memory"));
    QElapsedTimer since;
    since.start();
    // libpq leaves the limit to the caller of a connection started this way
    PostgresPollingStatusType step = PGRES_POLLING_WRITING;
    for (;;) {
        if (step == PGRES_POLLING_OK)
            return true;
        if (step == PGRES_POLLING_FAILED)
            return failed(QString::fromUtf8(PQerrorMessage(pg)));
        pollfd socket{PQsocket(pg), short(step == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
        if (socket.fd < 0)
            return failed(QString::fromUtf8(PQerrorMessage(pg)));
        const int ready = ::poll(&socket, 1, kWaitSliceMs);
        // EINTR is treated like a quiet slice and falls through to the deadline check and the
        // callback.
        if (ready < 0 && errno != EINTR)
            return failed(QString::fromUtf8(std::strerror(errno)));
        if (ready > 0) {
            step = PQconnectPoll(pg);
            continue;
        }
        // The deadline and the callback are reached only after a slice in which the socket stayed
        // quiet.
        if (since.hasExpired(limitMs))
            return failed(QStringLiteral("timeout expired"));
        if (whileWaiting)
            whileWaiting();
    }
}

} // namespace db
