/*
 * Gives a SQLite connection the SQL Server-style functions the program's SQL calls, and governs
 * how its statements wait and time out. installSqliteFunctions registers GETDATE, HOST_NAME and
 * DATEDIFF with the SqliteContext as their user data, and hooks onProgress and onBusy to the same
 * context. armSqliteDeadline starts the clock that onProgress checks. onBusy retries a locked
 * database until busyWaitMs, raising the process-wide wait indicator after kWaitShownMs and
 * calling ctx.telling between tries; endLockWait lowers the indicator again. The context must
 * outlive the handle, since every callback reads it through its pointer.
 */
#include "platform/db/SqliteFunctions.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QCoreApplication>
#include <QThread>
#include <sqlite3.h>

namespace db {

// Counts the unit boundaries crossed from a to b by calendar fields, not by elapsed time: 10:59 to
// 11:01 on one day gives 1 hour or 2 minutes, and 23:59 to 00:01 the next day gives 1 day. The
// result is negative when b is earlier, and an unknown unit sets ok false and gives 0.
qint64 dateDiff(const QString &unit, const QDateTime &a, const QDateTime &b, bool *ok)
{
    *ok = a.isValid() && b.isValid();
    if (!*ok)
        return 0;
    const QString u = unit.trimmed().toLower();
    const qint64 daysBetween = a.date().daysTo(b.date()); // calendar days: DST cannot shift it
    const int ha = a.time().hour(), hb = b.time().hour();
    const int ma = a.time().minute(), mb = b.time().minute();
    if (u == QLatin1String("day") || u == QLatin1String("dd") || u == QLatin1String("d"))
        return daysBetween;
    if (u == QLatin1String("hour") || u == QLatin1String("hh"))
        return daysBetween * 24 + (hb - ha);
    if (u == QLatin1String("minute") || u == QLatin1String("mi") || u == QLatin1String("n"))
        return (daysBetween * 24 + (hb - ha)) * 60 + (mb - ma);
    if (u == QLatin1String("second") || u == QLatin1String("ss") || u == QLatin1String("s"))
        return ((daysBetween * 24 + (hb - ha)) * 60 + (mb - ma)) * 60 + (b.time().second() - a.time().second());
    *ok = false;
    return 0;
}

static QVariant argValue(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: return QVariant(sqlite3_value_double(v));
    // Blobs fall through here too and are read as UTF-8 text.
    default:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v)), sqlite3_value_bytes(v)));
    }
}

static void fnGetDate(sqlite3_context *c, int, sqlite3_value **)
{
    const auto *ctx = static_cast<const SqliteContext *>(sqlite3_user_data(c));
    // A non-empty fixedNow replaces the clock, so every GETDATE returns that text; otherwise it
    // returns local time to the second.
    const QByteArray now = !ctx->fixedNow.isEmpty()
        ? ctx->fixedNow
        : QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
    sqlite3_result_text(c, now.constData(), int(now.size()), SQLITE_TRANSIENT);
}

static void fnHostName(sqlite3_context *c, int, sqlite3_value **)
{
    auto *ctx = static_cast<SqliteContext *>(sqlite3_user_data(c));
    sqlite3_result_text(c, ctx->hostName.constData(), int(ctx->hostName.size()), SQLITE_TRANSIENT);
}

static void fnDateDiff(sqlite3_context *c, int, sqlite3_value **argv)
{
    // A NULL date gives NULL, because this test runs before any parsing; a NULL unit reaches
    // dateDiff as empty text and fails as an unknown unit.
    if (sqlite3_value_type(argv[1]) == SQLITE_NULL || sqlite3_value_type(argv[2]) == SQLITE_NULL) {
        sqlite3_result_null(c);
        return;
    }
    const QString unit = argValue(argv[0]).toString();
    bool ok = false;
    const qint64 d = dateDiff(unit, parseStoredDateTime(argValue(argv[1])), parseStoredDateTime(argValue(argv[2])), &ok);
    if (!ok) {
        sqlite3_result_error(c, "DATEDIFF: unknown unit or a value that is not a date", -1);
        return;
    }
    sqlite3_result_int64(c, d);
}

static int onProgress(void *p)
{
    auto *ctx = static_cast<SqliteContext *>(p);
    // SQLite calls this every 2000 virtual-machine steps, and returning 1 interrupts the running
    // statement. timedOut lets the caller tell the deadline from other interrupts, and a limitMs
    // of 0 disables the check.
    if (ctx->limitMs > 0 && ctx->clock.isValid() && ctx->clock.elapsed() > ctx->limitMs) {
        ctx->timedOut = true;
        return 1;
    }
    return 0;
}

// Long enough for another workstation's ordinary save; a longer one is told to the nurse
// (DbError Busy) rather than freezing the window. Short, uneven naps: SQLite's own handler
// naps up to 100 ms, and a busy writer takes the lock again before such a sleeper wakes.
static std::function<void(bool)> &lockWaitIndicator()
{
    static std::function<void(bool)> indicator;
    return indicator;
}

void setLockWaitIndicator(std::function<void(bool waiting)> indicator)
{
    lockWaitIndicator() = std::move(indicator);
}

void indicateLockWait(bool waiting)
{
    // the program's pointer belongs to the window's thread; work elsewhere waits unseen
    const QCoreApplication *app = QCoreApplication::instance();
    if (lockWaitIndicator() && app && QThread::currentThread() == app->thread())
        lockWaitIndicator()(waiting);
}

void endLockWait(SqliteContext &ctx)
{
    // The telling always ends, but the indicator is called only when onBusy raised it.
    ctx.telling.end();
    if (!ctx.waitShown)
        return;
    ctx.waitShown = false;
    if (lockWaitIndicator())
        lockWaitIndicator()(false);
}

static int onBusy(void *p, int count)
{
    auto *ctx = static_cast<SqliteContext *>(p);
    // A count of 0 is SQLite's first call for a new wait, so the wait clock and the last telling
    // restart.
    if (count == 0) {
        ctx->busySince.start();
        ctx->toldAtMs = 0;
    }
    // Returning 0 makes SQLite give up, and the statement fails as busy.
    if (ctx->busySince.hasExpired(ctx->busyWaitMs))
        return 0;
    if (!ctx->waitShown && ctx->busySince.hasExpired(kWaitShownMs)) {
        ctx->waitShown = true;
        if (lockWaitIndicator())
            lockWaitIndicator()(true);
    }
    // the window repaints between tries, never touching this connection meanwhile (it refuses)
    if (const qint64 waited = ctx->busySince.elapsed(); waited - ctx->toldAtMs >= kWaitSliceMs) {
        // Tellings are spaced kWaitSliceMs apart; betweenTries holds for the call's duration and
        // is cleared by the guard even when the call throws.
        ctx->toldAtMs = waited;
        ctx->betweenTries = true;
        const auto done = qScopeGuard([ctx] { ctx->betweenTries = false; });
        try {
            ctx->telling.between(waited);
        } catch (...) {
            // nothing may pass through SQLite's frames; the wait goes on
        }
    }
    // Sleeps 500 to 2499 microseconds, then returns 1 so SQLite tries the lock again.
    QThread::usleep(500 + QRandomGenerator::global()->bounded(2000));
    return 1;
}

void installSqliteFunctions(SqliteContext &ctx)
{
    sqlite3 *h = ctx.handle;
    const int flags = SQLITE_UTF8;
    sqlite3_create_function_v2(h, "GETDATE", 0, flags, &ctx, fnGetDate, nullptr, nullptr, nullptr);
    // GETDATE reads the clock and is left non-deterministic; HOST_NAME and DATEDIFF are flagged
    // deterministic, so SQLite may treat equal arguments as giving equal results.
    sqlite3_create_function_v2(h, "HOST_NAME", 0, flags | SQLITE_DETERMINISTIC, &ctx, fnHostName, nullptr, nullptr, nullptr);

    sqlite3_create_function_v2(h, "DATEDIFF", 3, flags | SQLITE_DETERMINISTIC, &ctx, fnDateDiff, nullptr, nullptr, nullptr);
    sqlite3_progress_handler(h, 2000, onProgress, &ctx);
    sqlite3_busy_handler(h, onBusy, &ctx);
    // so a failure tells a unique key apart from the other constraints
    sqlite3_extended_result_codes(h, 1);
}

void armSqliteDeadline(SqliteContext &ctx, int seconds)
{
    ctx.timedOut = false;
    // The value is widened before multiplying, so a large number of seconds cannot overflow int.
    ctx.limitMs = qint64(seconds) * 1000;
    ctx.clock.start();
}

void disarmSqliteDeadline(SqliteContext &ctx)
{
    // The clock is left running, but with limitMs at 0 onProgress never interrupts.
    ctx.limitMs = 0;
}

} // namespace db
