#include "platform/db/Connection.h"
#include "platform/db/ConnectFailure.h"
#include "platform/db/AdmissionLock.h"
#include "platform/db/DbError.h"
#include "platform/db/postgres/PostgresSession.h"
#include "platform/db/postgres/PostgresWire.h"
#include "platform/db/postgres/StatementWatch.h"
#include "platform/db/Procedures.h"
#include "platform/db/wait/StatementWait.h"
#include "platform/db/SqliteFunctions.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSysInfo>
#include <QRandomGenerator>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <cmath>
#include <optional>
#include <mutex>
#include <sqlite3.h>

namespace db {

struct Connection::Result {
    int rowsAffected = 0;
    Recordset rows;
};

// What the wait observer is told of the statement under way: one Began and Ended for all its
// tries and for the server's slow answers alike.
struct Connection::StatementWaiting {
    WaitTelling telling;
    QElapsedTimer since;
    bool forRows = false;    // PostgreSQL: it waits for rows; the window runs at every slice
    bool waitRaised = false; // PostgreSQL: the session's lock_timeout holds the rest of the wait
};

// However a SQLite statement ends, its wait for the write lock (if any) ends with it.
static auto endingLockWait(SqliteContext *ctx)
{
    return qScopeGuard([ctx] {
        if (ctx)
            endLockWait(*ctx);
    });
}

static QString nextConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("nursery-%1").arg(++counter);
}

// Dates travel as one fixed ISO text on both backends, never in a regional format.
static QVariant bindable(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QVariant(QMetaType(QMetaType::QString)); // a typed Null binds as NULL
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Bool:
        return QVariant(v.toBool() ? 1 : 0);
    case QMetaType::QString:
        // A default-constructed QString is text, not NULL: NULL is sent as an empty QVariant.
        return v.toString().isNull() ? QVariant(QStringLiteral("")) : v;
    default:
        return v;
    }
}

// A limit the environment sets for every connection of the process (a test's stuck station
// among them), else `fallback`.
static int limitFromEnvironment(const char *name, int fallback)
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue(name, &ok);
    return ok && ms >= 0 ? ms : fallback;
}

Connection::Connection(ConnectionInfo info, QString hostName)
    : m_info(std::move(info)), m_dialect(m_info.backend), m_hostName(std::move(hostName)), m_name(nextConnectionName()),
      m_lockWaitMs(limitFromEnvironment("NURSERY_LOCK_WAIT_MS", kRowLockWaitMs)),
      m_idleSaveLimitMs(limitFromEnvironment("NURSERY_IDLE_SAVE_LIMIT_MS", kIdleSaveLimitMs))
{
}

// PostgreSQL: the first tries of a statement wait this long for rows (the session's
// lock_timeout); runWaiting tries again for the whole wait.
static int lockWaitTry(int lockWaitMs)
{
    return lockWaitMs == 0 ? kWaitSliceMs : qMin(lockWaitMs, kWaitSliceMs);
}

// Every local date read or written asks the C library for the zone, and with TZ unset it
// looks at /etc/localtime on disk each time: a system call per date of a long list. Named
// once, the same zone is read once per program (a zone changed while it runs is seen at
// its next start).
static void readTimeZoneOnce()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (!qEnvironmentVariableIsSet("TZ"))
            qputenv("TZ", ":/etc/localtime");
    });
}

std::unique_ptr<Connection> Connection::open(const QString &connectionString, const QString &hostName, IfMissing ifMissing)
{
    readTimeZoneOnce();
    ConnectionInfo info = ConnectionInfo::parse(connectionString);
    std::unique_ptr<Connection> c(new Connection(info, hostName.isEmpty() ? QSysInfo::machineHostName() : hostName));
    if (info.backend == Backend::SQLite)
        c->connectSqlite(ifMissing);
    else
        c->connectPostgres();
    return c;
}

Connection::~Connection()
{
    if (m_inTransaction) {
        try { RollbackTrans(); } catch (...) {}
    }
    m_sqliteStatements.clear();
    if (m_sqlite && m_db.isOpen()) {
        // Keeps the planner's statistics current as the hospital grows (SQLite's advice).
        QSqlQuery q(m_db);
        q.exec(QStringLiteral("PRAGMA optimize"));
    }
    if (m_db.isValid())
        m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

void Connection::connectSqlite(IfMissing ifMissing)
{
    QDir dir(m_info.dataDir);
    if (ifMissing == IfMissing::Refuse && !QFileInfo::exists(dir.filePath(QStringLiteral("hospital.db"))))
        throw DbError(DbError::NotFound, QStringLiteral("There is no hospital database in the folder %1.").arg(m_info.dataDir));
    if (!dir.exists() && !QDir().mkpath(m_info.dataDir))
        throw DbError(DbError::Connect, QStringLiteral("The database folder %1 cannot be created.").arg(m_info.dataDir));
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    // A real main file, so a commit across the attached files is atomic (super-journal).
    m_db.setDatabaseName(dir.filePath(QStringLiteral("hospital.db")));
    if (!m_db.open())
        throw DbError(DbError::Connect, QStringLiteral("Cannot open the database in %1: %2")
                                             .arg(m_info.dataDir, m_db.lastError().text()));
    const QVariant h = m_db.driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0 || !*static_cast<sqlite3 *const *>(h.constData()))
        throw DbError(DbError::Connect, QStringLiteral("The SQLite driver gave no database handle."));
    m_sqlite = std::make_unique<SqliteContext>();
    m_sqlite->handle = *static_cast<sqlite3 *const *>(h.constData());
    m_sqlite->hostName = m_hostName.toUtf8();
    m_sqlite->busyWaitMs = kOpeningBusyWaitMs;
    installSqliteFunctions(*m_sqlite);

    rawExec(QStringLiteral("PRAGMA foreign_keys = ON"));
    rawExec(QStringLiteral("PRAGMA journal_mode = DELETE"));
    for (const QString &name : hospitalDatabases()) {
        try {
            Execute(QStringLiteral("ATTACH DATABASE ? AS ") + name, {dir.filePath(name + QStringLiteral(".db"))});
            rawExec(QStringLiteral("PRAGMA %1.journal_mode = DELETE").arg(name));
        } catch (const DbError &e) {
            throw DbError(DbError::Connect, QStringLiteral("The hospital database %1 (%2) cannot be opened: %3")
                                                 .arg(name, m_info.whereIs(name), e.description()));
        }
    }
    removeStaleSuperJournals(dir);
    m_sqlite->busyWaitMs = kBusyWaitMs;
}

// A crash in a commit across the files leaves its super-journal ("hospital.db-mj...") behind;
// SQLite removes one only while rolling back the journals that name it. Under the write lock
// of every file no commit is under way, and taking it rolls back each hot journal, so a
// super-journal that no remaining journal names belongs to nobody.
void Connection::removeStaleSuperJournals(const QDir &dir)
{
    const QStringList supers = dir.entryList({QStringLiteral("hospital.db-mj*")}, QDir::Files);
    if (supers.isEmpty())
        return;
    try {
        rawExec(m_dialect.beginTransaction());
    } catch (const DbError &) {
        return; // read-only or busy: the next open tries again
    }
    QByteArray named;
    for (const QString &j : dir.entryList({QStringLiteral("*.db-journal")}, QDir::Files)) {
        QFile f(dir.filePath(j));
        if (f.open(QIODevice::ReadOnly))
            named += f.readAll();
    }
    for (const QString &s : supers)
        if (!named.contains(s.toUtf8()))
            QFile::remove(dir.filePath(s));
    rawExec(QStringLiteral("ROLLBACK"));
}

// A session whose network or server vanished (no answer, not even a refusal) is given up
// within about twenty seconds rather than TCP's quarter of an hour: the operating system asks
// an idle socket after 10 s, three times 3 s apart, and drops one whose sent data stays
// unacknowledged for 20 s. A server that is there but stopped still holds a statement: the
// window never waits for work in the background (BackgroundWork).
static const QStringList kSessionOptions{QStringLiteral("connect_timeout=15"),     QStringLiteral("keepalives=1"),
                                         QStringLiteral("keepalives_idle=10"),     QStringLiteral("keepalives_interval=3"),
                                         QStringLiteral("keepalives_count=3"),     QStringLiteral("tcp_user_timeout=20000")};

void Connection::connectPostgres()
{
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
    m_db.setHostName(m_info.host);
    m_db.setPort(m_info.port);
    m_db.setDatabaseName(m_info.database);
    m_db.setUserName(m_info.user);
    m_db.setPassword(m_info.password);
    m_db.setConnectOptions((kSessionOptions + m_info.options).join(u';'));
    if (!m_db.open()) {
        const QSqlError e = m_db.lastError();
        throw DbError(DbError::Connect, connectFailureWords(m_info, e.databaseText().trimmed().isEmpty() ? e.text() : e.databaseText()));
    }
    setUpPostgresSession();
}

void Connection::setUpPostgresSession()
{
    m_db.setNumericalPrecisionPolicy(QSql::HighPrecision); // money arrives as exact text
    Query(QStringLiteral("SELECT set_config('nursery.host_name', ?, false)"), {m_hostName});
    // No JIT: it compiles for tens of milliseconds whenever the planner's cost passes its mark,
    // as a long list's part does, to save less than that on the rows the workstation reads.
    rawExec(QStringLiteral("SELECT set_config('client_min_messages', 'warning', false), set_config('jit', 'off', false)"));
    setCommandTimeout(m_commandTimeout);
    setLockTimeout(lockWaitTry(m_lockWaitMs));
    setIdleSaveLimit(m_idleSaveLimitMs);
    if (!m_fixedNow.isEmpty())
        Query(QStringLiteral("SELECT set_config('nursery.fixed_now', ?, false)"), {m_fixedNow});
}

// The server's own words ("database is locked", "canceling statement due to lock timeout")
// tell the nurse nothing more.
static const QString kBusyText = QStringLiteral("Another workstation is saving the same records just now, longer than this "
                                                "save can wait. Your entries are kept; please try again in a moment.");

static const QString kDuplicateLead =
    QStringLiteral("Another workstation saved the same record at the same moment, so this save would have made it twice.");

static const QString kIdleUndoneText = QStringLiteral("This save stood still for more than a minute and was undone; nothing "
                                                      "was kept. Save again.");

// The server names neither the column nor the figure; its detail gives the column's size
// ("precision 12, scale 2"), from which the largest figure it keeps is told.
static QString tooLarge(const QString &serverText)
{
    static const QRegularExpression size(QStringLiteral("precision (\\d+), scale (\\d+)"));
    const QRegularExpressionMatch m = size.match(serverText);
    QString most;
    if (m.hasMatch() && m.captured(1).toInt() > m.captured(2).toInt()) {
        const int whole = m.captured(1).toInt() - m.captured(2).toInt();
        const int decimals = m.captured(2).toInt();
        most = QStringLiteral(" (at most %1)").arg(QLocale(QLocale::English).toString(std::pow(10.0, whole) - std::pow(10.0, -decimals), 'f', decimals));
    }
    const QString what = serverText.contains(QLatin1String("integer"), Qt::CaseInsensitive) ? QStringLiteral("A whole number")
                                                                                             : QStringLiteral("A figure");
    return QStringLiteral("%1 is larger than the hospital database can keep%2; nothing was saved. Check the quantities and "
                          "amounts typed, and save again.")
        .arg(what, most);
}

static QString unreachable(const QString &serverText)
{
    return QStringLiteral("The hospital database cannot be reached. Your entries are kept; try again when the network is back.")
           + (serverText.trimmed().isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + serverText.trimmed());
}

// Only between saves: a save whose connection went away was undone by the server and is
// pressed again by the nurse, never carried on over a new session.
void Connection::reconnect()
{
    if (m_inTransaction)
        throw DbError(DbError::Unreachable, m_idleUndone ? kIdleUndoneText
                                                         : unreachable(QStringLiteral("The connection ended during the save; nothing of it was kept.")));
    // A server that did not answer is not asked again by the rest of the same action: each try
    // may wait for it. The next action asks at once.
    if (*m_retryHeld && m_lastReconnect.isValid() && !m_lastReconnect.hasExpired(3000))
        throw DbError(DbError::Unreachable, unreachable(m_lostText));
    if (openSession())
        return;
    holdRetries();
    throw DbError(DbError::Unreachable, unreachable(m_lostText));
}

// The end of the action is control back in the event loop it came from: a box the action
// shows, or a wait letting the window run, turns the loop too and is no end.
static void releaseWhenActionEnds(std::weak_ptr<bool> held, int loopLevel)
{
    QTimer::singleShot(loopLevel > 1 ? 100 : 0, [held, loopLevel] {
        const auto h = held.lock();
        if (!h || !*h)
            return;
        if (QThread::currentThread()->loopLevel() > loopLevel || waitUnderWay())
            releaseWhenActionEnds(held, loopLevel);
        else
            *h = false;
    });
}

void Connection::holdRetries()
{
    m_lastReconnect.start();
    *m_retryHeld = true;
    if (QAbstractEventDispatcher::instance())
        releaseWhenActionEnds(m_retryHeld, QThread::currentThread()->loopLevel());
}

// False, with m_lostText, when the server does not take a new session; a failure setting it
// up reaches the caller (the session is then still taken as lost).
bool Connection::openSession()
{
    m_db.close();
    if (!serverTakesSession()) {
        m_lost = true;
        return false;
    }
    if (!m_db.open()) {
        m_lost = true;
        m_lostText = m_db.lastError().text();
        return false;
    }
    m_lost = false;
    m_idleUndone = false;
    m_lastReconnect.invalidate();
    m_lastBackgroundTry.invalidate();
    *m_retryHeld = false;
    m_statements.forget();
    const QScopedValueRollback opening(m_opening, true);
    try {
        setUpPostgresSession();
    } catch (const DbError &) {
        m_lost = true;
        throw;
    }
    for (const auto &step : std::as_const(m_renewals)) {
        try {
            step(*this);
        } catch (const DbError &) {
        }
    }
    return true;
}

void Connection::renewOnNewSession(const QString &key, std::function<void(Connection &)> step)
{
    if (step)
        m_renewals.insert(key, std::move(step));
    else
        m_renewals.remove(key);
}

// Qt's driver connects inside libpq, holding the window for the whole connect limit when the
// server has fallen silent; the same log-in tried first a slice at a time lets it run meanwhile
// (and, past a second, say it waits). False, with m_lostText, when the server does not take it.
bool Connection::serverTakesSession()
{
    std::optional<StatementWaiting> own;
    const QScopedValueRollback current(m_waiting, m_waiting ? m_waiting : &own.emplace());
    if (own)
        own->since.start();
    QString why;
    QStringList keywords{QStringLiteral("host=") + m_info.host, QStringLiteral("port=%1").arg(m_info.port),
                         QStringLiteral("dbname=") + m_info.database, QStringLiteral("user=") + m_info.user,
                         QStringLiteral("password=") + m_info.password};
    if (postgresServerTakesSession(keywords + kSessionOptions + m_info.options, [this] { letWindowRun(kWaitShownMs); }, &why))
        return true;
    m_lostText = why;
    return false;
}

// PostgreSQL: the session was lost, or (outside a save) the server ended it while it stood idle.
bool Connection::needsNewSession()
{
    if (m_sqlite || m_opening)
        return false;
    if (m_lost || !m_db.isOpen())
        return true;
    if (m_inTransaction || !postgresSessionEnded(m_db))
        return false;
    m_lost = true;
    m_lostText = QStringLiteral("The server ended the session.");
    return true;
}

bool Connection::backgroundReady()
{
    if (m_inTransaction || m_betweenTries || (m_sqlite && m_sqlite->betweenTries))
        return false;
    if (!needsNewSession())
        return true;
    if (m_lastBackgroundTry.isValid() && !m_lastBackgroundTry.hasExpired(m_backgroundRetryMs))
        return false;
    m_lastBackgroundTry.start();
    try {
        return openSession();
    } catch (const DbError &) {
        return false;
    }
}

QDateTime Connection::fixedServerTime() const
{
    return m_fixedNow.isEmpty() ? QDateTime() : QDateTime::fromString(m_fixedNow, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

static std::function<bool()> &silenceCheck()
{
    static std::function<bool()> check;
    return check;
}

void setServerSilenceCheck(std::function<bool()> silent)
{
    silenceCheck() = std::move(silent);
}

// Only the window's thread is spared the wait: the background's own connection is what finds
// the silence, and it waits on its own thread.
static const QString kSilentText = QStringLiteral("The hospital database server does not answer. Your entries are kept; "
                                                  "please try again in a moment.");

// A statement its limit's watch stopped: a cut session is a server that does not answer; one
// the server cancelled at the limit ran too long on a server that does.
DbError Connection::overLimit(const StatementWatch &watch, int limitMs)
{
    if (watch.cut()) {
        holdRetries();
        return DbError(DbError::Unreachable, kSilentText);
    }
    const int seconds = (limitMs + 999) / 1000;
    return DbError(DbError::Timeout, QStringLiteral("The hospital database server took more than %1 %2 over this, so it was "
                                                    "stopped and nothing of it was kept. Your entries are kept; please try again "
                                                    "in a moment.")
                                         .arg(seconds)
                                         .arg(seconds == 1 ? QStringLiteral("second") : QStringLiteral("seconds")));
}

static bool onWindowThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

static void refuseWhileServerSilent()
{
    if (!silenceCheck() || !onWindowThread() || !silenceCheck()())
        return;
    throw DbError(DbError::Unreachable, kSilentText);
}

int Connection::watchedLimit() const
{
    return m_sqlite || !onWindowThread() ? 0 : m_statementLimitMs;
}

void Connection::setFixedServerTime(const QDateTime &serverNow)
{
    const QString text = serverNow.isValid() ? serverNow.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
    m_fixedNow = text;
    if (m_sqlite)
        m_sqlite->fixedNow = text.toUtf8();
    else
        Query(QStringLiteral("SELECT set_config('nursery.fixed_now', ?, false)"), {text});
}

void Connection::setUsualWaits()
{
    if (m_sqlite) {
        setBusyWait(kBusyWaitMs);
        return;
    }
    setBusyWait(limitFromEnvironment("NURSERY_LOCK_WAIT_MS", kRowLockWaitMs));
    setStatementLimit(limitFromEnvironment("NURSERY_STATEMENT_LIMIT_MS", kStatementLimitMs));
}

void Connection::setBusyWait(int milliseconds)
{
    if (m_sqlite) {
        m_sqlite->busyWaitMs = qMax(0, milliseconds);
        return;
    }
    m_lockWaitMs = qMax(0, milliseconds);
    if (m_db.isOpen())
        setLockTimeout(lockWaitTry(m_lockWaitMs));
}

// Bare, without a statement savepoint: it also runs while a failed statement is undone.
void Connection::setLockTimeout(int milliseconds)
{
    rawExec(QStringLiteral("SET lock_timeout = %1").arg(milliseconds));
}

void Connection::setIdleSaveLimit(int milliseconds)
{
    // never longer, nor none: the server takes no number on such a session (advance_counter)
    m_idleSaveLimitMs = milliseconds <= 0 ? kIdleSaveLimitMs : qMin(milliseconds, kIdleSaveLimitMs);
    if (m_info.backend == Backend::PostgreSQL && m_db.isOpen())
        Query(QStringLiteral("SELECT set_config('idle_in_transaction_session_timeout', ?, false)"),
              {QString::number(m_idleSaveLimitMs)});
}

void Connection::setReadOnly()
{
    rawExec(m_dialect.readOnlySession());
}

// PostgreSQL: one statement, through the pipeline, so a server slow to answer (a commit
// among them) lets the window run meanwhile.
void Connection::rawExec(const QString &sql)
{
    refuseWhileWaiting();
    const auto waited = endingLockWait(m_sqlite.get());
    const int limit = watchedLimit();
    const StatementWatch watch(m_sqlite ? nullptr : postgresHandle(m_db), limit);
    ++m_roundTrips;
    QSqlError error;
    if (m_sqlite) {
        QSqlQuery q(m_db);
        if (q.exec(sql))
            return;
        error = q.lastError();
    } else {
        std::optional<StatementWaiting> own;
        const QScopedValueRollback current(m_waiting, m_waiting ? m_waiting : &own.emplace());
        if (own)
            own->since.start();
        const PostgresReply reply = sendPostgresSteps(postgresHandle(m_db), {{PostgresStep::Bare, {}, sql.toUtf8()}}, {},
                                                      [this] { letWindowRun(kWaitShownMs); });
        if (reply.ok)
            return;
        error = reply.error;
    }
    const DbError e = failure(error);
    throw watch.fired() ? overLimit(watch, limit) : e;
}

DbError Connection::failure(const QSqlError &e)
{
    QString text = e.databaseText().trimmed();
    if (text.isEmpty())
        text = e.text().trimmed();
    int number = m_dialect.failureOf(e.nativeErrorCode());
    // A dropped connection comes back with no SQL state at all.
    if (number == DbError::Statement && !m_sqlite && e.nativeErrorCode().isEmpty() && serverGone())
        number = DbError::Unreachable;
    switch (number) {
    case DbError::Unreachable:
        m_lost = true;
        m_lostText = text;
        if (m_inTransaction) {
            m_transactionLost = true;
            // the server's own code, or a session gone while the save stood idle past its limit
            m_idleUndone = e.nativeErrorCode() == QLatin1String("25P03")
                           || (m_idleSaveLimitMs > 0 && m_sinceStatement.isValid() && m_sinceStatement.hasExpired(m_idleSaveLimitMs));
        }
        return DbError(number, m_idleUndone ? kIdleUndoneText : unreachable(text));
    case DbError::Conflict:
        return DbError(number, QStringLiteral("Another workstation was saving the same records at the same moment.\r\n\r\n") + text);
    case DbError::Duplicate:
        return DbError(number, kDuplicateLead + QStringLiteral("\r\n\r\n") + text);
    case DbError::Busy:
        return DbError(number, kBusyText);
    case DbError::Overflow:
        return DbError(number, tooLarge(text));
    default:
        return DbError(number, text);
    }
}

bool Connection::serverGone()
{
    QSqlQuery probe(m_db);
    ++m_roundTrips;
    if (probe.exec(QStringLiteral("SELECT 1")))
        return false;
    const QString code = probe.lastError().nativeErrorCode();
    return code.isEmpty() || m_dialect.failureOf(code) == DbError::Unreachable;
}

void Connection::setCommandTimeout(int seconds)
{
    m_commandTimeout = qMax(0, seconds);
    if (m_info.backend == Backend::PostgreSQL && m_db.isOpen())
        Query(QStringLiteral("SELECT set_config('statement_timeout', ?, false)"),
              {QString::number(qint64(m_commandTimeout) * 1000)});
}

// The savepoint of a statement inside a save: the previous one released, then a new one.
static QStringList savepointParts(bool savepoint, bool held)
{
    QStringList parts;
    if (savepoint) {
        if (held)
            parts << QStringLiteral("RELEASE SAVEPOINT nursery_statement");
        parts << QStringLiteral("SAVEPOINT nursery_statement");
    }
    return parts;
}

// A statement in one message with its savepoint and, when it has values, (new to the session)
// its Prepare; the values travel as parameters. One without values is sent as it is (it may be
// DDL, which a prepared statement would refuse). DbError when a step failed.
Connection::Result Connection::runPostgresWithValues(const QString &sql, const QVariantList &params, bool savepoint)
{
    std::vector<PostgresStep> steps;
    for (const QString &part : savepointParts(savepoint, m_savepointHeld))
        steps.push_back({PostgresStep::Bare, {}, part.toUtf8()});
    const int savepoints = int(steps.size());
    PostgresStatements::Message m;
    if (params.isEmpty())
        steps.push_back({PostgresStep::Bare, {}, sql.toUtf8()});
    else
        m = m_statements.message(sql);
    steps.insert(steps.end(), m.steps.begin(), m.steps.end());
    QVariantList values;
    values.reserve(params.size());
    for (const QVariant &p : params)
        values << bindable(p);
    ++m_roundTrips;
    PostgresReply reply = sendPostgresSteps(postgresHandle(m_db), steps, values, [this] { letWindowRun(kWaitShownMs); });
    if (savepoint)
        m_savepointHeld = reply.ok || reply.failedStep >= savepoints;
    if (m.preparePart >= 0 && (reply.ok || reply.failedStep > savepoints + m.preparePart))
        m_statements.prepared(m);
    if (!reply.ok) {
        if (reply.error.nativeErrorCode() == QLatin1String("57014"))
            throw DbError(DbError::Timeout, QStringLiteral("Query timeout expired (%1 seconds).").arg(m_commandTimeout));
        throw failure(reply.error);
    }
    Result r;
    if (reply.select)
        r.rows = Recordset(std::move(reply.names), std::move(reply.rows));
    else
        r.rowsAffected = reply.rowsAffected;
    return r;
}

// The window waits for the server no longer than the statement limit.
Connection::Result Connection::runOnce(const QString &sql, const QVariantList &params, bool savepoint)
{
    const int limit = watchedLimit();
    const StatementWatch watch(m_sqlite ? nullptr : postgresHandle(m_db), limit);
    try {
        return runStatement(sql, params, savepoint);
    } catch (const DbError &) {
        if (watch.fired())
            throw overLimit(watch, limit);
        throw;
    }
}

Connection::Result Connection::runStatement(const QString &sqlText, const QVariantList &params, bool savepoint)
{
    if (!m_sqlite)
        return runPostgresWithValues(m_dialect.statement(sqlText), params, savepoint);
    const auto waited = endingLockWait(m_sqlite.get());
    QSqlQuery own(m_db);
    QSqlQuery *q = &own;
    bool ok;
    if (params.isEmpty()) {
        own.setForwardOnly(true);
        armSqliteDeadline(*m_sqlite, m_commandTimeout);
        ++m_roundTrips;
        ok = own.exec(m_dialect.statement(sqlText)); // also runs DDL
    } else {
        armSqliteDeadline(*m_sqlite, m_commandTimeout);
        ok = false;
        if (QSqlQuery *kept = m_sqliteStatements.statement(sqlText, m_dialect, m_db, own)) {
            q = kept;
            for (int i = 0; i < params.size(); ++i)
                q->bindValue(i, bindable(params[i]));
            ++m_roundTrips;
            ok = q->exec();
        }
    }
    // a kept statement is reset however its run ends, so it holds no lock until the next
    const auto reset = qScopeGuard([q, &own] {
        if (q != &own)
            q->finish();
    });
    if (!ok) {
        const bool sqliteTimeout = m_sqlite && m_sqlite->timedOut;
        if (m_sqlite)
            disarmSqliteDeadline(*m_sqlite);
        const QSqlError e = q->lastError();
        if (sqliteTimeout || e.nativeErrorCode() == QLatin1String("57014"))
            throw DbError(DbError::Timeout, QStringLiteral("Query timeout expired (%1 seconds).").arg(m_commandTimeout));
        throw failure(e);
    }
    Result r;
    if (q->isSelect()) {
        const QSqlRecord rec = q->record();
        QStringList names;
        names.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            names << rec.fieldName(i);
        std::vector<QVariantList> rows;
        while (q->next()) {
            QVariantList row;
            row.reserve(rec.count());
            for (int i = 0; i < rec.count(); ++i)
                row << q->value(i);
            rows.push_back(std::move(row));
        }
        if (m_sqlite && m_sqlite->timedOut) {
            disarmSqliteDeadline(*m_sqlite);
            throw DbError(DbError::Timeout, QStringLiteral("Query timeout expired (%1 seconds).").arg(m_commandTimeout));
        }
        if (q->lastError().isValid())
            throw failure(q->lastError());
        r.rows = Recordset(names, std::move(rows));
    } else {
        r.rowsAffected = q->numRowsAffected();
    }
    if (m_sqlite)
        disarmSqliteDeadline(*m_sqlite);
    return r;
}

Connection::Result Connection::run(const QString &sql, const QVariantList &params)
{
    refuseWhileWaiting();
    if (!m_sqlite && !m_inTransaction && !m_opening)
        refuseWhileServerSilent();
    if (needsNewSession())
        reconnect();
    if (!m_db.isOpen())
        throw DbError(DbError::Connect, QStringLiteral("The connection is closed."));
    if (m_observer)
        m_observer(sql, params);
    // the idle limit counts from the end of the save's last statement
    const auto ended = qScopeGuard([this] {
        if (m_inTransaction)
            m_sinceStatement.start();
    });
    const bool savepoint = m_inTransaction && m_dialect.statementSavepoints();
    StatementWaiting waiting;
    waiting.since.start();
    const QScopedValueRollback current(m_waiting, &waiting);
    // only once the failed statement is undone: a setting made under its savepoint would go with it
    const auto lowered = qScopeGuard([this, &waiting] {
        if (!waiting.waitRaised)
            return;
        try {
            setLockTimeout(lockWaitTry(m_lockWaitMs));
        } catch (const DbError &) {
            // the session or the save is gone: a new session, or the rollback, sets it back
        }
    });
    try {
        return runWaiting(sql, params, savepoint);
    } catch (const DbError &e) {
        // SQLite ends the whole transaction on some errors (an interrupted write among them).
        if (m_inTransaction && m_sqlite && sqlite3_get_autocommit(m_sqlite->handle))
            m_transactionLost = true;
        if (!savepoint)
            throw;
        // The server chose this save as a deadlock's victim: run again whole, never finished.
        if (e.number() == DbError::Conflict)
            m_conflicted = true;
        bool undone = false;
        if (m_savepointHeld) {
            try {
                rawExec(QStringLiteral("ROLLBACK TO SAVEPOINT nursery_statement"));
                undone = true;
            } catch (const DbError &) {
            }
        }
        if (!undone) {
            m_transactionLost = true;
            m_savepointHeld = false;
        }
        throw;
    }
}

// PostgreSQL: a statement another session's rows hold back gives way after a short try,
// undone as a failed statement is, and runs again, the window let run between the tries. Past
// a second the nurse is shown it waits, and one try waits the rest (the window runs while it
// waits for the answer): only a wait that lasts lets the server find a deadlock between two
// saves. (SQLite's tries are its busy handler's.)
Connection::Result Connection::runWaiting(const QString &sql, const QVariantList &params, bool savepoint)
{
    StatementWaiting &waiting = *m_waiting;
    bool shown = false;
    const auto hide = qScopeGuard([&shown] {
        if (shown)
            indicateLockWait(false);
    });
    for (;;) {
        try {
            Result r = runOnce(sql, params, savepoint);
            if (waiting.waitRaised) {
                waiting.waitRaised = false;
                setLockTimeout(lockWaitTry(m_lockWaitMs));
            }
            return r;
        } catch (const DbError &e) {
            if (m_sqlite || e.number() != DbError::Busy || (savepoint && !m_savepointHeld)
                || (m_lockWaitMs > 0 && waiting.since.hasExpired(m_lockWaitMs)))
                throw;
        }
        if (savepoint)
            rawExec(QStringLiteral("ROLLBACK TO SAVEPOINT nursery_statement"));
        waiting.forRows = true;
        if (!shown && waiting.since.hasExpired(kWaitShownMs)) {
            shown = true;
            indicateLockWait(true);
        }
        letWindowRun(0);
        if (!waiting.waitRaised && waiting.since.hasExpired(kWaitShownMs)) {
            waiting.waitRaised = true;
            setLockTimeout(m_lockWaitMs == 0 ? 0 : int(qMax<qint64>(1, m_lockWaitMs - waiting.since.elapsed())));
        }
    }
}

void Connection::letWindowRun(qint64 afterMs)
{
    if (!m_waiting || m_betweenTries || !m_waiting->since.hasExpired(m_waiting->forRows ? 0 : afterMs))
        return;
    const QScopedValueRollback between(m_betweenTries, true);
    m_waiting->telling.between(m_waiting->since.elapsed());
}

// Whatever runs while a statement waits (a timer, a reading coming back) would find the
// connection in the middle of that statement, and a save's transaction open under it.
void Connection::refuseWhileWaiting() const
{
    if (m_betweenTries || (m_sqlite && m_sqlite->betweenTries))
        throw DbError(DbError::Busy, QStringLiteral("This workstation is still waiting for the hospital database to finish "
                                                    "another step. Your entries are kept; please try again in a moment."));
}

int Connection::Execute(const QString &sql, const QVariantList &params)
{
    return run(sql, params).rowsAffected;
}

Recordset Connection::Query(const QString &sql, const QVariantList &params)
{
    return run(sql, params).rows;
}

namespace {

ProcedureInfo procedureFor(const QString &procedure, const QVariantList &args, QVariantList &padded)
{
    std::optional<ProcedureInfo> p = Procedures::find(procedure);
    if (!p)
        throw DbError(DbError::UnknownProcedure, QStringLiteral("Could not find stored procedure '%1'.").arg(procedure));
    if (args.size() > p->parameterCount)
        throw DbError(DbError::Statement, QStringLiteral("Procedure or function %1 has too many arguments specified.").arg(p->name));
    padded = args;
    while (padded.size() < p->parameterCount)
        padded << QVariant();
    return std::move(*p);
}

} // namespace

Recordset Connection::Call(const QString &procedure, const QVariantList &args)
{
    QVariantList padded;
    const ProcedureInfo p = procedureFor(procedure, args, padded);
    if (!p.body)
        throw DbError(DbError::Statement, QStringLiteral("Procedure %1 writes for an admission and is run only through the admission gate.").arg(p.name));
    return p.body(*this, padded);
}

Recordset Connection::Call(const AdmissionLock &lock, const QString &procedure, const QVariantList &args)
{
    QVariantList padded;
    const ProcedureInfo p = procedureFor(procedure, args, padded);
    if (!p.forAdmission)
        throw DbError(DbError::Statement, QStringLiteral("Procedure %1 writes for no admission.").arg(p.name));
    lock.requireHeldOn(*this);
    return p.forAdmission(*this, lock, padded);
}

void Connection::BeginTrans()
{
    refuseWhileWaiting();
    if (m_inTransaction)
        throw DbError(DbError::Transaction, QStringLiteral("A transaction is already open on this connection."));
    if (!m_sqlite)
        refuseWhileServerSilent();
    if (needsNewSession())
        reconnect();
    rawExec(m_dialect.beginTransaction());
    m_heldRows.clear();
    m_inTransaction = true;
    m_sinceStatement.start();
    ++m_transactionSerial;
    m_savepointHeld = false;
    m_transactionLost = false;
    m_doomed = false;
    m_conflicted = false;
}

void Connection::CommitTrans()
{
    if (!m_inTransaction)
        throw DbError(DbError::Transaction, QStringLiteral("No transaction is open on this connection."));
    refuseWhileWaiting();
    if (m_conflicted) {
        RollbackTrans();
        throw DbError(DbError::Conflict, QStringLiteral("Another workstation was saving the same records at the same moment; "
                                                        "nothing was saved."));
    }
    if (m_lost) {
        RollbackTrans();
        throw DbError(DbError::Unreachable, m_idleUndone ? kIdleUndoneText : unreachable(m_lostText));
    }
    if (m_transactionLost) {
        RollbackTrans();
        throw DbError(DbError::Transaction, QStringLiteral("The database undid the transaction after an error; nothing was saved."));
    }
    if (m_doomed) {
        RollbackTrans();
        throw DbError(DbError::Transaction, QStringLiteral("A step of the save failed; nothing was saved."));
    }
    try {
        rawExec(QStringLiteral("COMMIT"));
    } catch (const DbError &e) {
        RollbackTrans();
        if (e.number() == DbError::Conflict || e.number() == DbError::Duplicate || e.number() == DbError::Unreachable
            || e.number() == DbError::Busy)
            throw;
        throw DbError(DbError::Transaction, QStringLiteral("The save could not be committed: %1").arg(e.description()));
    }
    m_inTransaction = false;
}

void Connection::RollbackTrans()
{
    if (!m_inTransaction)
        return;
    m_inTransaction = false;
    m_transactionLost = false;
    m_doomed = false;
    m_conflicted = false;
    const StatementWatch watch(m_sqlite ? nullptr : postgresHandle(m_db), watchedLimit());
    QSqlQuery q(m_db);
    ++m_roundTrips;
    q.exec(QStringLiteral("ROLLBACK")); // fails harmlessly when the database already ended it
}

void Connection::doomTransaction()
{
    if (m_inTransaction)
        m_doomed = true;
}

Transaction::Transaction(Connection &c) : m_c(c)
{
    // joined from what runs while a statement waits, its failure would doom the waiting save
    m_c.refuseWhileWaiting();
    if (m_c.InTransaction())
        m_joined = true;
    else
        m_c.BeginTrans();
}

Transaction::~Transaction()
{
    if (m_done)
        return;
    if (m_joined) {
        m_c.doomTransaction();
        return;
    }
    try { m_c.RollbackTrans(); } catch (...) {}
}

void Transaction::commit()
{
    if (m_done)
        return;
    m_done = true;
    if (!m_joined)
        m_c.CommitTrans();
}

void Transaction::run(Connection &c, const std::function<void(Transaction &)> &save)
{
    if (c.InTransaction()) {
        Transaction t(c);
        save(t);
        return;
    }
    constexpr int kTries = 5;
    bool duplicateMet = false;
    for (int attempt = 1;; ++attempt) {
        try {
            Transaction t(c);
            save(t);
            return;
        } catch (const DbError &e) {
            if (e.number() == DbError::Duplicate) {
                // Once: the other save has committed by now, and this one reads its row when
                // it runs again. A second time the key is simply taken.
                if (duplicateMet)
                    throw DbError(DbError::Duplicate, kDuplicateLead + QStringLiteral(" Nothing of this save was kept; please open "
                                                                                      "the record again to see what was saved."));
                duplicateMet = true;
            } else if (e.number() != DbError::Conflict) {
                throw;
            } else if (attempt >= kTries) {
                throw DbError(DbError::Conflict, QStringLiteral("Other workstations were saving the same records at the same time "
                                                                "and this save gave way %1 times; nothing was saved. Please save again.")
                                                     .arg(kTries));
            }
        }
        // The guard has rolled back; a short, uneven pause lets the other save finish first.
        QThread::msleep(20 * attempt + QRandomGenerator::global()->bounded(20));
    }
}

} // namespace db
