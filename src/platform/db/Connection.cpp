#include "platform/db/Connection.h"
#include "platform/db/postgres/ConnectFailure.h"
#include "platform/db/AdmissionLock.h"
#include "platform/db/DbError.h"
#include "platform/db/postgres/PostgresSession.h"
#include "platform/db/postgres/PostgresWire.h"
#include "platform/db/postgres/StatementWatch.h"
#include "platform/db/Procedures.h"
#include "platform/db/sqlite/SqliteFunctions.h"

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
#include <mutex>
#include <sqlite3.h>

namespace db {

struct Connection::Result {
    int rowsAffected = 0;
    Recordset rows;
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

// PostgreSQL: a statement first waits for rows up to the second after which the nurse is
// shown it waits; run again, it waits the rest of the limit (runAfterLockWait).
static int firstLockWait(int lockWaitMs)
{
    return lockWaitMs == 0 ? 0 : qMin(lockWaitMs, kLockWaitShownMs);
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
    rawExec(QStringLiteral("SET client_min_messages = warning; SET jit = off"));
    setCommandTimeout(m_commandTimeout);
    setLockTimeout(firstLockWait(m_lockWaitMs));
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
    m_lastReconnect.start();
    *m_retryHeld = true;
    if (QAbstractEventDispatcher::instance())
        QTimer::singleShot(0, [held = std::weak_ptr<bool>(m_retryHeld)] {
            if (const auto h = held.lock())
                *h = false;
        });
    throw DbError(DbError::Unreachable, unreachable(m_lostText));
}

// False, with m_lostText, when the server does not take a new session; a failure setting it
// up reaches the caller (the session is then still taken as lost).
bool Connection::openSession()
{
    m_db.close();
    if (!m_db.open()) {
        m_lost = true;
        m_lostText = m_db.lastError().text();
        return false;
    }
    m_lost = false;
    m_idleUndone = false;
    m_lockWaitRaised = false;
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
    return true;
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
    if (m_inTransaction)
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
static DbError overLimit(const StatementWatch &watch, int limitMs)
{
    if (watch.cut())
        return DbError(DbError::Unreachable, kSilentText);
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
        setLockTimeout(firstLockWait(m_lockWaitMs));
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

void Connection::rawExec(const QString &sql)
{
    const auto waited = endingLockWait(m_sqlite.get());
    const int limit = watchedLimit();
    const StatementWatch watch(m_sqlite ? nullptr : postgresHandle(m_db), limit);
    QSqlQuery q(m_db);
    ++m_roundTrips;
    if (!q.exec(sql)) {
        const DbError e = failure(q.lastError());
        throw watch.fired() ? overLimit(watch, limit) : e;
    }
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

// A statement without values, in one message with its savepoint. False with q.lastError()
// when a part failed; the parts after it did not run.
bool Connection::execPostgres(QSqlQuery &q, const QString &sql, bool savepoint)
{
    QStringList parts = savepointParts(savepoint, m_savepointHeld);
    const int statementPart = int(parts.size());
    parts << sql; // also runs DDL, which a prepared statement would refuse
    q.setForwardOnly(false); // every part's result is read before the statement's
    ++m_roundTrips;
    bool ok = q.exec(parts.join(QStringLiteral("; ")));
    int failedPart = ok ? -1 : 0;
    for (int part = 1; ok && part <= statementPart; ++part)
        if (!(ok = q.nextResult()))
            failedPart = part;
    if (savepoint)
        m_savepointHeld = ok || failedPart >= statementPart;
    return ok;
}

// A statement with values, in one message with its savepoint and (new to the session) its
// Prepare; the values travel as parameters. DbError when a step failed.
Connection::Result Connection::runPostgresWithValues(const QString &sql, const QVariantList &params, bool savepoint)
{
    std::vector<PostgresStep> steps;
    for (const QString &part : savepointParts(savepoint, m_savepointHeld))
        steps.push_back({PostgresStep::Bare, {}, part.toUtf8()});
    const int savepoints = int(steps.size());
    PostgresStatements::Message m = m_statements.message(sql);
    steps.insert(steps.end(), m.steps.begin(), m.steps.end());
    QVariantList values;
    values.reserve(params.size());
    for (const QVariant &p : params)
        values << bindable(p);
    ++m_roundTrips;
    PostgresReply reply = sendPostgresSteps(postgresHandle(m_db), steps, values);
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
    if (!m_sqlite && !params.isEmpty())
        return runPostgresWithValues(m_dialect.statement(sqlText), params, savepoint);
    const auto waited = endingLockWait(m_sqlite.get());
    QSqlQuery own(m_db);
    QSqlQuery *q = &own;
    bool ok;
    if (!m_sqlite) {
        ok = execPostgres(own, m_dialect.statement(sqlText), savepoint);
    } else if (params.isEmpty()) {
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
    try {
        try {
            return runOnce(sql, params, savepoint);
        } catch (const DbError &e) {
            if (m_sqlite || e.number() != DbError::Busy || m_lockWaitMs <= firstLockWait(m_lockWaitMs)
                || (savepoint && !m_savepointHeld))
                throw;
            if (savepoint)
                rawExec(QStringLiteral("ROLLBACK TO SAVEPOINT nursery_statement"));
            return runAfterLockWait(sql, params, savepoint);
        }
    } catch (const DbError &e) {
        // SQLite ends the whole transaction on some errors (an interrupted write among them).
        if (m_inTransaction && m_sqlite && sqlite3_get_autocommit(m_sqlite->handle))
            m_transactionLost = true;
        if (!savepoint) {
            lowerLockWait();
            throw;
        }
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
        lowerLockWait();
        throw;
    }
}

// PostgreSQL: the statement waited a second for another session's rows and gave up (undone,
// as a failed statement is): the nurse is shown it waits while it runs again for the rest of
// the limit. When that fails too, run() sets the first wait back only once the statement is
// undone: a setting made under the statement's savepoint would be undone with it.
Connection::Result Connection::runAfterLockWait(const QString &sql, const QVariantList &params, bool savepoint)
{
    indicateLockWait(true);
    const auto hide = qScopeGuard([] { indicateLockWait(false); });
    m_lockWaitRaised = true;
    setLockTimeout(m_lockWaitMs - firstLockWait(m_lockWaitMs));
    Result r = runOnce(sql, params, savepoint);
    setLockTimeout(firstLockWait(m_lockWaitMs));
    m_lockWaitRaised = false;
    return r;
}

void Connection::lowerLockWait()
{
    if (!m_lockWaitRaised)
        return;
    m_lockWaitRaised = false;
    try {
        setLockTimeout(firstLockWait(m_lockWaitMs));
    } catch (const DbError &) {
        // the session or the save is gone: a new session, or the rollback, sets it back
    }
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
