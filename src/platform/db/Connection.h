#pragma once
#include "platform/db/ConnectionInfo.h"
#include "platform/db/Dialect.h"
#include "platform/db/postgres/PostgresStatements.h"
#include "platform/db/SqliteStatements.h"
#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QMap>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>

class QSqlError;

namespace db {

class AdmissionLock;
class DbError;
struct SqliteContext;
class StatementWatch;

// The one database connection of a workstation. Every value reaches SQL as a bound
// parameter ("?" placeholders); SQL names a table DATABASE.table on both backends.
//
// A statement that fails inside an open transaction leaves the transaction open with its
// earlier rows (PostgreSQL: each statement runs under a savepoint, set in the same message);
// the caller decides whether to roll back.
//
// PostgreSQL: a statement with parameters is prepared once per session and run again by
// name, so one run before costs a single round trip; its values travel as parameters, never
// in the statement's text (which other sessions and the server's log can read).
//
// PostgreSQL: when the server ends the session, the statement that meets it fails with
// DbError(Unreachable) in plain words (the server's below); an open save then commits
// nothing. The next statement outside a save opens a new session set up as the first one
// (a server that did not answer is asked again only by the next action, or after three
// seconds, not at every statement of one). A session the server ended while it stood idle is
// replaced before the next statement outside a save is sent, so the first action after a
// restart goes through rather than report the old session's end.
class Connection {
public:
    // Whether open() may make an SQLite folder and its files that are not there yet.
    enum class IfMissing { Create, Refuse };
    // Opens the hospital database at `connectionString` (see ConnectionInfo). `hostName` is
    // what HOST_NAME() answers; empty means this machine's name. DbError(Connect) when the
    // server or files cannot be opened (a damaged file is named); with IfMissing::Refuse,
    // DbError(NotFound) when the SQLite folder or its main file is not there (nothing is made).
    // SQLite: super-journal files that crashes left behind, and no journal names, are removed.
    static std::unique_ptr<Connection> open(const QString &connectionString, const QString &hostName = {},
                                            IfMissing ifMissing = IfMissing::Create);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // A statement: returns the rows affected.
    int Execute(const QString &sql, const QVariantList &params = {});
    // A query: returns every row, fetched client-side.
    Recordset Query(const QString &sql, const QVariantList &params = {});
    // A server procedure by qualified name, with positional arguments (missing ones are Null).
    // DbError(Statement) for a procedure that writes for an admission: it takes the gate's lock.
    Recordset Call(const QString &procedure, const QVariantList &args = {});
    // A procedure that writes for the admission `lock` holds, inside the transaction the lock
    // was taken in; DbError(Transaction) when it was not, DbError(Statement) for a procedure
    // that writes for no admission.
    Recordset Call(const AdmissionLock &lock, const QString &procedure, const QVariantList &args = {});

    // Opens a transaction; DbError(Transaction) when one is already open (a Transaction
    // guard joins it instead).
    void BeginTrans();
    // DbError(Transaction) when none is open, or when the transaction was doomed (a joined
    // guard gave up, or the database undid it): then everything is rolled back.
    void CommitTrans();
    void RollbackTrans();
    bool InTransaction() const { return m_inTransaction; }
    // A number of the open transaction that no earlier transaction of this connection had.
    quint64 transactionSerial() const { return m_transactionSerial; }
    // Rows the open transaction has locked (by a name the locker gives them, e.g. a counter's
    // table): locked again they would cost a statement and change nothing. Forgotten when the
    // transaction ends; false outside one.
    bool transactionHolds(const QString &row) const { return m_inTransaction && m_heldRows.contains(row); }
    void noteTransactionHolds(const QString &row)
    {
        if (m_inTransaction)
            m_heldRows.insert(row);
    }

    // Seconds a statement may run before it is interrupted with an error; 0 = no limit.
    int CommandTimeout() const { return m_commandTimeout; }
    void setCommandTimeout(int seconds);
    // How long a statement waits for another connection's lock before it fails with
    // DbError(Busy); past a second the lock-wait indicator (setLockWaitIndicator) shows the
    // nurse it waits. The wait is made of tries of kWaitSliceMs, and between them the wait
    // observer (StatementWait.h) lets the window repaint; 0 waits for as long as it takes. SQLite: the write lock, kBusyWaitMs unless set, long enough for the
    // saves of a busy ward (several workstations saving back to back on a loaded machine).
    // PostgreSQL: the rows (the session's lock_timeout), kRowLockWaitMs unless set or
    // NURSERY_LOCK_WAIT_MS says otherwise: another save holds its rows for far less, so a
    // longer wait is a stuck station.
    static constexpr int kBusyWaitMs = 15000;
    static constexpr int kRowLockWaitMs = 5000;
    // What open() waits, and what a workstation opening the hospital should: the one that
    // creates or upgrades it may hold the whole database for long.
    static constexpr int kOpeningBusyWaitMs = 120000;
    void setBusyWait(int milliseconds);
    // The waits a workstation saves with once the hospital is open: SQLite kBusyWaitMs,
    // PostgreSQL the row wait (kRowLockWaitMs, or NURSERY_LOCK_WAIT_MS), each apart from the
    // other, and the statement limit (see setStatementLimit).
    void setUsualWaits();
    // PostgreSQL: how long a transaction may stand idle between its statements before the
    // server ends the session, and so its locks (idle_in_transaction_session_timeout):
    // kIdleSaveLimitMs unless set shorter or NURSERY_IDLE_SAVE_LIMIT_MS says a shorter one (the
    // server takes no number on a session with a longer limit or none). A save never
    // waits for the nurse (no dialog inside one), so only a stuck workstation reaches it; when
    // one does, its next statement or its commit fails with DbError(Unreachable) in words
    // saying the save stood still and was undone.
    static constexpr int kIdleSaveLimitMs = 60000;
    void setIdleSaveLimit(int milliseconds);
    // PostgreSQL: how long a statement of the window's thread (the nurse's own) may wait for
    // the server: past it the server is asked to cancel it, and when it does not answer that
    // either the session is cut a few seconds later (the next action opens a new one). Either
    // way the statement fails with DbError(Unreachable) saying in plain words that the server
    // does not answer, the window's entries kept; a save it belonged to keeps nothing. None
    // (0) unless set; setUsualWaits sets kStatementLimitMs or NURSERY_STATEMENT_LIMIT_MS. The
    // background's own sessions have their own limit.
    static constexpr int kStatementLimitMs = 15000;
    void setStatementLimit(int milliseconds) { m_statementLimitMs = qMax(0, milliseconds); }
    int statementLimit() const { return m_statementLimitMs; }
    // Accepted and kept: rows are always fetched client-side.
    int CursorLocation() const { return m_cursorLocation; }
    void setCursorLocation(int location) { m_cursorLocation = location; }
    // From which a component can open its own connection.
    QString ConnectionString() const { return m_info.toString(); }

    // Where SQLite and PostgreSQL differ; nothing outside the database layer asks which runs.
    const Dialect &dialect() const { return m_dialect; }
    const ConnectionInfo &info() const { return m_info; }
    QString hostName() const { return m_hostName; }
    // A name no other connection of this process has had: what a sign-in kept in this process
    // is kept by.
    const QString &sessionName() const { return m_name; }
    // Holds what GETDATE() answers on this connection at `serverNow` (whole seconds), so a test
    // can tell the server's clock from the workstation's; an invalid value lets the clock run
    // again. DbError when the server refuses the setting.
    void setFixedServerTime(const QDateTime &serverNow);
    // What setFixedServerTime() holds; invalid while the clock runs.
    QDateTime fixedServerTime() const;
    // From now on every write fails with DbError(ReadOnly), as on a read-only database.
    void setReadOnly();
    // What a session held on the server (a nurse's sign-in) made again on each new session this
    // connection opens after losing one (a server restart, a lost network), before the statement
    // that needed it: `step` runs on the new session, under `key`; an empty step removes the key.
    // A step that fails is left (what needed it is refused in its own words), as are the others.
    void renewOnNewSession(const QString &key, std::function<void(Connection &)> step);

    // For work nobody asked for (a timer's poll): whether it may use the connection now,
    // answered without an error. False while a save is open (such work never joins one) and
    // while the server is away; then a new session is tried at most once per background retry
    // wait, and a failed try never holds back the nurse's own next statement.
    bool backgroundReady();
    static constexpr int kBackgroundRetryMs = 10000;
    void setBackgroundRetryWait(int milliseconds) { m_backgroundRetryMs = qMax(0, milliseconds); }

    // The messages sent since the connection opened: on PostgreSQL each is one round trip to
    // the server, whatever it holds; on SQLite, each statement run. What a save costs the
    // network is the difference across it.
    qint64 roundTrips() const { return m_roundTrips; }
    // Told every statement before it runs, as the caller wrote it (a procedure's own
    // statements included): what a window asks of the database, to run bare beside it. An
    // empty function: none.
    using StatementObserver = std::function<void(const QString &sql, const QVariantList &params)>;
    void setStatementObserver(StatementObserver observer) { m_observer = std::move(observer); }

private:
    friend class Transaction;
    Connection(ConnectionInfo info, QString hostName);
    void doomTransaction();
    void connectSqlite(IfMissing ifMissing);
    void removeStaleSuperJournals(const QDir &dir);
    void connectPostgres();
    void setUpPostgresSession();
    void reconnect();
    bool openSession();
    bool serverTakesSession();
    void holdRetries();
    DbError overLimit(const StatementWatch &watch, int limitMs);
    bool needsNewSession();
    DbError failure(const QSqlError &e);
    bool serverGone();
    struct Result;
    Result run(const QString &sql, const QVariantList &params);
    Result runOnce(const QString &sql, const QVariantList &params, bool savepoint);
    Result runStatement(const QString &sql, const QVariantList &params, bool savepoint);
    int watchedLimit() const;
    Result runPostgresWithValues(const QString &sql, const QVariantList &params, bool savepoint);
    void rawExec(const QString &sql);
    void setLockTimeout(int milliseconds);
    Result runWaiting(const QString &sql, const QVariantList &params, bool savepoint);
    void refuseWhileWaiting() const;
    struct StatementWaiting;
    // Lets the window's events run while the statement under way waits, once it has waited
    // `afterMs`; the connection refuses to serve them meanwhile.
    void letWindowRun(qint64 afterMs);

    ConnectionInfo m_info;
    Dialect m_dialect;
    QString m_hostName;
    QString m_name;
    QSqlDatabase m_db;
    std::unique_ptr<SqliteContext> m_sqlite;
    bool m_inTransaction = false;
    quint64 m_transactionSerial = 0;
    bool m_transactionLost = false;
    bool m_doomed = false;
    bool m_conflicted = false;
    // PostgreSQL: the statement savepoint is next to be run under (released by the next
    // statement's message, or by the commit).
    bool m_savepointHeld = false;
    PostgresStatements m_statements;
    SqliteStatements m_sqliteStatements;
    // PostgreSQL: the session ended under us; the next statement outside a save reconnects.
    bool m_lost = false;
    bool m_opening = false; // setting a new session up: its own statements ask for none
    QString m_lostText;
    // Since the last failed try of a statement; m_retryHeld until control returns to the
    // event loop (the action that met it is over).
    QElapsedTimer m_lastReconnect;
    std::shared_ptr<bool> m_retryHeld = std::make_shared<bool>(false);
    QElapsedTimer m_lastBackgroundTry;
    int m_backgroundRetryMs = kBackgroundRetryMs;
    QString m_fixedNow;
    QMap<QString, std::function<void(Connection &)>> m_renewals;
    int m_commandTimeout = 30;
    int m_lockWaitMs;      // PostgreSQL: the whole wait for a row lock
    int m_idleSaveLimitMs; // PostgreSQL
    int m_statementLimitMs = 0; // PostgreSQL, the window's thread
    QElapsedTimer m_sinceStatement; // PostgreSQL: since the open save's last statement ended
    bool m_idleUndone = false;      // PostgreSQL: the server ended the session for a save left idle
    bool m_betweenTries = false;   // a statement waits, and the window's events run meanwhile
    StatementWaiting *m_waiting = nullptr; // the statement under way
    int m_cursorLocation = 3;
    qint64 m_roundTrips = 0;
    StatementObserver m_observer;
    QSet<QString> m_heldRows; // of the open transaction
};

// PostgreSQL: whether the server has fallen silent (work in the background has waited on it
// past its limit, see BackgroundWork): meanwhile a statement of the window's thread outside a
// save is refused at once with DbError(Unreachable) saying so, rather than hold the window
// until the server answers. One for the process; none: never.
void setServerSilenceCheck(std::function<bool()> silent);

// SQLite: what shows the nurse that a statement waits for another workstation's write lock
// (the program's busy pointer): told true once a wait passes a second, false when that
// statement ends. One for the process; none: nothing is shown.
void setLockWaitIndicator(std::function<void(bool waiting)> indicator);

// Rolls back unless committed. Opened while another transaction is open on the connection,
// it joins it: the outermost one commits or rolls back, and an inner guard left without
// commit (an exception passed through it) dooms the whole transaction, so the outer commit
// rolls back and throws DbError rather than save half of it.
// No dialog may be shown while one is alive: check, ask, then open the guard, write,
// commit, and only then tell the nurse.
class Transaction {
public:
    explicit Transaction(Connection &c);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    // Commits (the outermost guard) or hands over to the outer guard (a joined one).
    // DbError when the commit fails or the transaction was doomed; nothing is saved then.
    void commit();

    // Runs `save` (which opens nothing itself and commits `t` when it is done) inside a new
    // guard. When the server undoes it for a deadlock or a serialization failure with another
    // workstation, the guard rolls back, nothing of that try is kept, and after a short pause
    // `save` runs again, up to five tries; then DbError(Conflict) saying so in plain words.
    // A row refused for a key that is taken (DbError Duplicate, mostly another workstation's
    // save of the same moment) runs it again once the same way; a second time, DbError
    // (Duplicate) in plain words. Any other failure rolls back and reaches the caller. Inside
    // an open transaction it joins it and runs once: the outermost save is the one run again.
    static void run(Connection &c, const std::function<void(Transaction &)> &save);

private:
    Connection &m_c;
    bool m_joined = false;
    bool m_done = false;
};

} // namespace db
