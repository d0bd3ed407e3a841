#include "platform/db/ServerFunctions.h"
#include "platform/db/Connection.h"
#include "platform/db/Counter.h"
#include "platform/db/DbError.h"

#include <QRegularExpression>

namespace db {

namespace {

QString counterKey(const Counter &k)
{
    return (QLatin1String(k.table) + u'.' + QLatin1String(k.column)).toLower();
}

// The counters' tables, each once, as the server names them.
QStringList counterTables()
{
    QStringList tables;
    for (const Counter &k : counters::all)
        if (const QString t = QString::fromLatin1(k.table).toLower(); !tables.contains(t))
            tables << t;
    return tables;
}

// The role's one way to write a counter: up by one, or, for the raisable ones, forward to a
// number no further than kCounterRaiseCeiling, never back (any other is only locked). It
// runs as its owner, with a search path no one else can
// put a table of the same name on, and moves only the counters the program knows (their
// names then are the SQL's own text).
// A counter's row stays locked to the end of the save that moved it, so it moves only on a
// session whose idle save the server ends within the program's limit: the role may SET its
// session's limit, or its own default, to none, and PostgreSQL cannot stop that.
QString advanceCounterFunction()
{
    QStringList known, raisable;
    for (const Counter &k : counters::all)
        known << u'\'' + counterKey(k) + u'\'';
    for (const Counter &k : counters::raisable)
        raisable << u'\'' + counterKey(k) + u'\'';
    return QStringLiteral(
               "CREATE OR REPLACE FUNCTION public.advance_counter(counter_table text, counter_column text, "
               "at_least bigint DEFAULT NULL) RETURNS SETOF bigint LANGUAGE plpgsql SECURITY DEFINER "
               "SET search_path = pg_catalog, pg_temp AS $fn$ "
               "DECLARE t text := lower(counter_table); k text := lower(counter_column); "
               "BEGIN "
               " IF (SELECT setting::bigint NOT BETWEEN 1 AND %4 FROM pg_catalog.pg_settings "
               "     WHERE name = 'idle_in_transaction_session_timeout') THEN "
               "  RAISE EXCEPTION 'A number is taken only on a session whose idle save ends within %4 ms "
               "(idle_in_transaction_session_timeout).' USING ERRCODE = '42501'; "
               " END IF; "
               " IF t || '.' || k NOT IN (%1) THEN "
               "  RAISE EXCEPTION 'There is no counter % %.', counter_table, counter_column USING ERRCODE = '42501'; "
               " END IF; "
               " IF at_least > %2 THEN "
               "  RAISE EXCEPTION 'A counter is moved forward to % at most.', %2 USING ERRCODE = '42501'; "
               " END IF; "
               " IF at_least IS NOT NULL AND t || '.' || k NOT IN (%3) THEN "
               "  RETURN QUERY EXECUTE format('UPDATE %s SET %s = %s RETURNING %s::bigint', t, k, k, k); "
               "  RETURN; "
               " END IF; "
               " IF at_least IS NULL THEN "
               "  RETURN QUERY EXECUTE format('UPDATE %s SET %s = %s + 1 RETURNING %s::bigint', t, k, k, k); "
               " ELSE "
               "  RETURN QUERY EXECUTE format('UPDATE %s SET %s = greatest(%s, $1) RETURNING %s::bigint', t, k, k, k) USING at_least; "
               " END IF; "
               "END $fn$")
        .arg(known.join(QStringLiteral(", ")))
        .arg(kCounterRaiseCeiling)
        .arg(raisable.join(QStringLiteral(", ")))
        .arg(Connection::kIdleSaveLimitMs);
}

} // namespace

void installServerFunctions(Connection &c)
{
    if (!c.dialect().databasesAreSchemas())
        return;
    static const char *ddl[] = {
        // Server local time without zone, whole seconds, read when the statement runs; a test may
        // hold it at a fixed time for its session (nursery.fixed_now).
        "CREATE OR REPLACE FUNCTION public.getdate() RETURNS timestamp LANGUAGE sql VOLATILE AS "
        "$$ SELECT coalesce(nullif(current_setting('nursery.fixed_now', true), '')::timestamp, "
        "date_trunc('second', clock_timestamp())::timestamp) $$",
        // Set per session by the client when it connects.
        "CREATE OR REPLACE FUNCTION public.host_name() RETURNS text LANGUAGE sql STABLE AS "
        "$$ SELECT coalesce(current_setting('nursery.host_name', true), inet_client_addr()::text, '') $$",
        "CREATE OR REPLACE FUNCTION public.isnull(anycompatible, anycompatible) RETURNS anycompatible "
        "LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce($1, $2) $$",
        "CREATE OR REPLACE FUNCTION public.datediff(unit text, a timestamp, b timestamp) RETURNS bigint "
        "LANGUAGE sql IMMUTABLE AS $$ SELECT CASE lower(unit) "
        " WHEN 'day' THEN (b::date - a::date)::bigint "
        " WHEN 'hour' THEN (b::date - a::date) * 24 + (extract(hour from b) - extract(hour from a))::bigint "
        " WHEN 'minute' THEN ((b::date - a::date) * 24 + (extract(hour from b) - extract(hour from a))::bigint) * 60 "
        "   + (extract(minute from b) - extract(minute from a))::bigint "
        " WHEN 'second' THEN (((b::date - a::date) * 24 + (extract(hour from b) - extract(hour from a))::bigint) * 60 "
        "   + (extract(minute from b) - extract(minute from a))::bigint) * 60 "
        "   + (floor(extract(second from b)) - floor(extract(second from a)))::bigint "
        " END $$",
    };
    for (const char *s : ddl)
        c.Execute(QString::fromLatin1(s));
    c.Execute(advanceCounterFunction());
    // Functions are everyone's to run unless taken back; this one only the granted role's.
    c.Execute(QStringLiteral("REVOKE ALL ON FUNCTION public.advance_counter(text, text, bigint) FROM PUBLIC"));
}

qint64 runGuardedWrite(Connection &c, const char *function, int arity, const char *plain, const QVariantList &params)
{
    const QString sql = c.dialect().guardedWrite(function, arity, plain);
    if (!c.dialect().databasesAreSchemas())
        return c.Execute(sql, params);
    return c.Query(sql, params).field(0).value().toLongLong();
}

} // namespace db

namespace db {

// Every session of the hospital, the program's or any other tool's, waits for rows and stands
// idle inside a transaction no longer than the program's own sessions do: a session that is
// not the program never holds the ward's rows past the minute.
static void setHospitalWaits(Connection &c)
{
    c.Execute(QStringLiteral("DO $do$ BEGIN "
                             "EXECUTE format('ALTER DATABASE %I SET lock_timeout = %L', current_database(), '%1ms'); "
                             "EXECUTE format('ALTER DATABASE %I SET idle_in_transaction_session_timeout = %L', current_database(), '%2ms'); "
                             "END $do$")
                  .arg(Connection::kRowLockWaitMs)
                  .arg(Connection::kIdleSaveLimitMs));
}

QStringList updatedColumns(const TableGrant &g)
{
    QStringList columns;
    for (const QString &name : QString::fromLatin1(g.updates ? g.updates : "").split(u',', Qt::SkipEmptyParts))
        columns << name.trimmed();
    return columns;
}

void grantApplicationRole(Connection &c, const QString &role, std::span<const TableGrant> writes, std::span<const HiddenColumn> hidden)
{
    if (!c.dialect().databasesAreSchemas())
        return;
    setHospitalWaits(c);
    // A role name cannot be bound; only a plain lower-case name reaches the SQL text.
    static const QRegularExpression plain(QStringLiteral("^[a-z_][a-z0-9_]{0,62}$"));
    if (!plain.match(role).hasMatch())
        throw DbError(DbError::General,
                      QStringLiteral("The role name \"%1\" must be lower-case letters, digits and '_'.").arg(role));
    const QStringList counted = counterTables();
    static const QRegularExpression column(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    for (const TableGrant &g : writes) {
        if (counted.contains(QString::fromLatin1(g.table).toLower()))
            throw DbError(DbError::General, QStringLiteral("The counter table %1 is written only through advance_counter.")
                                                .arg(QLatin1String(g.table)));
        // a whole row's UPDATE would let a workstation rewrite what no window changes
        if (QString::fromLatin1(g.privileges).contains(QLatin1String("UPDATE"), Qt::CaseInsensitive))
            throw DbError(DbError::General, QStringLiteral("%1 is updated by its columns only.").arg(QLatin1String(g.table)));
        for (const QString &name : updatedColumns(g))
            if (!column.match(name).hasMatch())
                throw DbError(DbError::General, QStringLiteral("\"%1\" of %2 is no column name.").arg(name, QLatin1String(g.table)));
    }
    if (c.Query(QStringLiteral("SELECT 1 AS found FROM pg_catalog.pg_roles WHERE rolname = ?"), {role}).IsEOF())
        c.Execute(QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(role));
    for (const QString &name : hospitalDatabases()) {
        const QString schema = name.toLower();
        c.Execute(QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2").arg(schema, role));
        c.Execute(QStringLiteral("REVOKE ALL ON ALL TABLES IN SCHEMA %1 FROM %2").arg(schema, role));
        c.Execute(QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA %1 TO %2").arg(schema, role));
        // Rows are numbered by identity columns, which need no right on their sequences: none
        // is given, so no workstation draws or sets one.
        c.Execute(QStringLiteral("REVOKE ALL ON ALL SEQUENCES IN SCHEMA %1 FROM %2").arg(schema, role));
    }
    for (const TableGrant &g : writes) {
        if (!QString::fromLatin1(g.privileges).trimmed().isEmpty())
            c.Execute(QStringLiteral("GRANT %1 ON %2 TO %3").arg(QLatin1String(g.privileges), QLatin1String(g.table), role));
        if (const QStringList columns = updatedColumns(g); !columns.isEmpty())
            c.Execute(QStringLiteral("GRANT UPDATE (%1) ON %2 TO %3").arg(columns.join(QStringLiteral(", ")), QLatin1String(g.table), role));
    }
    for (const HiddenColumn &h : hidden) {
        const QString table = QLatin1String(h.table);
        const Recordset others = c.Query(QStringLiteral("SELECT column_name AS c FROM information_schema.columns "
                                                        "WHERE table_schema = lower(?) AND table_name = lower(?) "
                                                        "AND column_name <> lower(?) ORDER BY ordinal_position"),
                                         {table.section(u'.', 0, 0), table.section(u'.', 1), QLatin1String(h.column)});
        QStringList columns;
        for (const QVariantList &row : others.rows())
            columns << row[0].toString();
        c.Execute(QStringLiteral("REVOKE SELECT ON %1 FROM %2").arg(table, role));
        c.Execute(QStringLiteral("GRANT SELECT (%1) ON %2 TO %3").arg(columns.join(QStringLiteral(", ")), table, role));
    }
    c.Execute(QStringLiteral("GRANT EXECUTE ON FUNCTION public.getdate(), public.host_name(), "
                             "public.isnull(anycompatible, anycompatible), public.datediff(text, timestamp, timestamp), "
                             "public.advance_counter(text, text, bigint) TO %1")
                  .arg(role));
}

} // namespace db
