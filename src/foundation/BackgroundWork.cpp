/*
 * Runs database reads away from the window's thread, on one QThread made on first use whose Reader
 * keeps its own connection. ReadInBackground packs the shared connection's string, host and fixed
 * server time into a Job and queues it to the Reader. The reply is queued back to the application
 * object, where it lowers the pending count and calls done only if the owner still exists. On
 * SQLite the read runs inline instead. g_readingSince lets ServerSilent report a read that has run
 * past the threshold, and a silent server stops further background work.
 */
#include "foundation/BackgroundWork.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QScopedValueRollback>
#include <QThread>
#include <atomic>
#include <memory>

namespace {

bool g_inBackground = false;
int g_pending = 0; // the window's thread only

// The threshold comes from the environment variable when it parses as a non-negative integer;
// otherwise the default is used.
std::atomic<int> g_silentAfterMs{[] {
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("NURSERY_SERVER_SILENT_AFTER_MS", &ok);
    return ok && ms >= 0 ? ms : kServerSilentAfterMs;
}()};

qint64 steadyNow()
{
    static const QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    // Adding 1 keeps a read that starts at the clock's first millisecond distinct from 0.
    return clock.elapsed() + 1; // 0 stands for "not reading"
}

// Since when the background thread waits for the server; 0: it does not.
std::atomic<qint64> g_readingSince{0};

struct Job {
    QString connectionString;
    QString hostName;
    QDateTime fixedNow;
    std::function<std::any()> read;
    std::function<void(BackgroundReading)> reply; // made and run on the window's thread
};

// Lives on the background thread with its session, which only it touches.
class Reader : public QObject {
public:
    void run(Job &job)
    {
        BackgroundReading r;
        // Set before the read and cleared after it, whether the read succeeds or throws.
        g_readingSince = steadyNow();
        try {
            session(job);
            setThreadConnection(m_session.get());
            r.value = job.read();
        } catch (const db::DbError &e) {
            // the server away, slow or unreachable waits unseen, as the window's ticks did
            if (e.number() != db::DbError::Unreachable && e.number() != db::DbError::Timeout
                && e.number() != db::DbError::Connect)
                r.failure = e;
        } catch (const std::exception &e) {
            // Any other exception reaches the reply as a General DbError carrying its text.
            r.failure = db::DbError(db::DbError::General, QString::fromUtf8(e.what()));
        }
        setThreadConnection(nullptr);
        g_readingSince = 0;
        // The reply is queued to the application object, so it runs on that object's thread and
        // not here.
        QMetaObject::invokeMethod(QCoreApplication::instance(),
                                  [reply = std::move(job.reply), r = std::move(r)]() mutable { reply(std::move(r)); },
                                  Qt::QueuedConnection);
    }
    void close() { m_session.reset(); }

private:
    void session(const Job &job)
    {
        // A new session is opened only when the connection string changes. The fixed server time
        // is copied for each job, so background reads see the same time as the window's
        // connection.
        if (!m_session || m_connectionString != job.connectionString) {
            m_session.reset();
            m_session = db::Connection::open(job.connectionString, job.hostName, db::Connection::IfMissing::Refuse);
            m_session->setCommandTimeout(kBackgroundStatementSeconds);
            m_connectionString = job.connectionString;
        }
        if (m_session->fixedServerTime() != job.fixedNow)
            m_session->setFixedServerTime(job.fixedNow);
    }

    std::unique_ptr<db::Connection> m_session;
    QString m_connectionString;
};

QThread *g_thread = nullptr;
Reader *g_reader = nullptr;

void stopReader()
{
    if (!g_thread)
        return;
    // The close is queued to the reader's thread, the only thread that touches the session.
    QMetaObject::invokeMethod(g_reader, [] { g_reader->close(); }, Qt::QueuedConnection);
    g_thread->quit();
    // a reading held by a silent server is left to the end of the process
    if (g_thread->wait(3000)) {
        delete g_reader;
        delete g_thread;
    }
    // The pointers are cleared even when the thread did not finish, so the next reader() call
    // makes a new one.
    g_reader = nullptr;
    g_thread = nullptr;
}

Reader &reader()
{
    if (!g_reader) {
        g_thread = new QThread;
        g_thread->setObjectName(QStringLiteral("background readings"));
        g_reader = new Reader;
        g_reader->moveToThread(g_thread);
        g_thread->start();
        // stopReader runs at application teardown, and the silence check is registered with the
        // database layer once, along with the first reader.
        qAddPostRoutine(stopReader);
        db::setServerSilenceCheck(ServerSilent);
    }
    return *g_reader;
}

} // namespace

void setServerSilentAfter(int milliseconds)
{
    // A negative value is clamped to 0.
    g_silentAfterMs = qMax(0, milliseconds);
}

bool ServerSilent()
{
    const qint64 since = g_readingSince;
    // Example: with a threshold of 5000 ms, a read begun at 1000 ms counts as silent at 7000 ms,
    // because 6000 > 5000.
    return since != 0 && steadyNow() - since > g_silentAfterMs;
}

bool BackgroundReadsPending()
{
    return g_pending > 0;
}

bool BackgroundMayRun()
{
    // Returns false with no shared connection or a silent server, and also when getting the shared
    // connection throws a DbError.
    if (!hasSharedConnection() || ServerSilent())
        return false;
    try {
        return SharedConnection().backgroundReady();
    } catch (const db::DbError &) {
        return false; // not connected at all
    }
}

bool ReadInBackground(QObject *owner, std::function<std::any()> read, std::function<void(const BackgroundReading &)> done)
{
    if (!BackgroundMayRun())
        return false;
    db::Connection &c = SharedConnection();
    if (c.info().backend == db::Backend::SQLite) {
        BackgroundReading r;
        {
            // The inline SQLite read runs with g_inBackground set. Only unreachable and timeout
            // errors are swallowed there; other DbErrors reach done as the failure.
            const QScopedValueRollback inBackground(g_inBackground, true);
            try {
                r.value = read();
            } catch (const db::DbError &e) {
                if (e.number() != db::DbError::Unreachable && e.number() != db::DbError::Timeout)
                    r.failure = e;
            }
        }
        done(r);
        return true;
    }
    // Counted before queueing and lowered in the reply even when the owner is gone, so
    // BackgroundReadsPending returns to false.
    ++g_pending;
    Job job{c.ConnectionString(), c.hostName(), c.fixedServerTime(), std::move(read),
            [owner = QPointer<QObject>(owner), done = std::move(done)](BackgroundReading r) {
                --g_pending;
                if (owner)
                    done(r);
            }};
    Reader &r = reader();
    QMetaObject::invokeMethod(&r, [&r, job = std::move(job)]() mutable { r.run(job); }, Qt::QueuedConnection);
    return true;
}

bool RunInBackground(const std::function<void()> &work)
{
    if (!BackgroundMayRun())
        return false;
    // Runs the work on the calling thread with the flag set. An unreachable server gives false,
    // and any other DbError is rethrown.
    const QScopedValueRollback inBackground(g_inBackground, true);
    try {
        work();
    } catch (const db::DbError &e) {
        if (e.number() != db::DbError::Unreachable)
            throw;
        return false;
    }
    return true;
}

bool InBackgroundWork()
{
    return g_inBackground;
}
