#include "platform/db/ServerFunctions.h"
#include "platform/db/Connection.h"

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
