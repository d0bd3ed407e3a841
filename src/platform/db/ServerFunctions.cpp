#include "platform/db/ServerFunctions.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <QRegularExpression>

namespace db {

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
}

} // namespace db

namespace db {

void grantApplicationRole(Connection &c, const QString &role, std::initializer_list<TableGrant> narrower)
{
    if (!c.dialect().databasesAreSchemas())
        return;
    // A role name cannot be bound; only a plain lower-case name reaches the SQL text.
    static const QRegularExpression plain(QStringLiteral("^[a-z_][a-z0-9_]{0,62}$"));
    if (!plain.match(role).hasMatch())
        throw DbError(DbError::General,
                      QStringLiteral("The role name \"%1\" must be lower-case letters, digits and '_'.").arg(role));
    if (c.Query(QStringLiteral("SELECT 1 AS found FROM pg_catalog.pg_roles WHERE rolname = ?"), {role}).IsEOF())
        c.Execute(QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(role));
    for (const QString &name : hospitalDatabases()) {
        const QString schema = name.toLower();
        c.Execute(QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2").arg(schema, role));
        c.Execute(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %1 TO %2").arg(schema, role));
        c.Execute(QStringLiteral("GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA %1 TO %2").arg(schema, role));
    }
    for (const TableGrant &g : narrower) {
        c.Execute(QStringLiteral("REVOKE ALL ON %1 FROM %2").arg(QLatin1String(g.table), role));
        c.Execute(QStringLiteral("GRANT %1 ON %2 TO %3").arg(QLatin1String(g.privileges), QLatin1String(g.table), role));
    }
    c.Execute(QStringLiteral("GRANT EXECUTE ON FUNCTION public.getdate(), public.host_name(), "
                             "public.isnull(anycompatible, anycompatible), public.datediff(text, timestamp, timestamp) TO %1")
                  .arg(role));
}

} // namespace db
