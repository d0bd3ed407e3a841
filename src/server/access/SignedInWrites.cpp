#include "server/access/SignedInWrites.h"
#include "platform/db/Connection.h"
#include "server/access/ApplicationGrants.h"

namespace server {

namespace {

// The audit logs, each with the columns of its time and its nurse.
struct AuditLog {
    const char *table, *timeColumn, *nurseColumn;
};
constexpr AuditLog kAuditLogs[] = {
    {"STATION.tbStationLogs", "Transdate", "UserID"},
    {"STATION.tbNurseUserLogs", "TransDate", "UserID"},
    {"STATION.tbNurseUserRightsHistory", "ChangedOn", "ChangedBy"}, // written by save_user_rights
};

// All run as their owner, on a search path no one else can put a table on. The groups are the
// owner's alone: a workstation cannot take its role out of them.
const char *const kObjects[] = {
    "CREATE TABLE IF NOT EXISTS public.workstation_groups (role_name text PRIMARY KEY)",
    "REVOKE ALL ON public.workstation_groups FROM PUBLIC",
    // The log-in role, not the current one: a SET ROLE or a function running as its owner leaves
    // the workstation a workstation.
    "CREATE OR REPLACE FUNCTION public.workstation_session() RETURNS boolean "
    "LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $fn$ "
    "BEGIN "
    " RETURN EXISTS (SELECT 1 FROM pg_roles me JOIN public.workstation_groups g ON g.role_name <> me.rolname "
    "  JOIN pg_roles grp ON grp.rolname = g.role_name "
    "  WHERE me.rolname = session_user AND NOT me.rolsuper AND NOT pg_has_role(me.oid, current_user, 'MEMBER') "
    "  AND pg_has_role(me.oid, grp.oid, 'MEMBER')); "
    "END $fn$",
    // An active nurse signed in on this backend, unexpired: `preferred` when she is one of them
    // (a second nurse who gave her password here), else the last to sign in; NULL when none is.
    "CREATE OR REPLACE FUNCTION public.signed_in_nurse(preferred text) RETURNS text "
    "LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $fn$ "
    "BEGIN "
    " RETURN (SELECT s.code FROM public.backend_sessions s JOIN station.tbnurseusers u ON u.employeeid = s.code "
    "  WHERE s.backend_key = public.login_backend_key() AND s.backend_pid = pg_backend_pid() AND s.expires > now() "
    "  AND u.active = 1 ORDER BY s.code = btrim(coalesce(preferred, '')) DESC, s.expires DESC, s.code LIMIT 1); "
    "END $fn$",
    "CREATE OR REPLACE FUNCTION public.refuse_unsigned_write() RETURNS trigger "
    "LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $fn$ "
    "BEGIN "
    " IF public.workstation_session() AND public.signed_in_nurse(NULL) IS NULL THEN "
    "  RAISE EXCEPTION '%', %1 USING ERRCODE = '42501'; "
    " END IF; "
    " RETURN NULL; "
    "END $fn$",
    // TG_ARGV: the row's time column, its nurse column.
    "CREATE OR REPLACE FUNCTION public.stamp_audit_row() RETURNS trigger "
    "LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $fn$ "
    "DECLARE nurse text; "
    "BEGIN "
    " IF NOT public.workstation_session() THEN RETURN NEW; END IF; "
    " nurse := public.signed_in_nurse(to_jsonb(NEW) ->> TG_ARGV[1]); "
    " IF nurse IS NULL THEN RAISE EXCEPTION '%', %1 USING ERRCODE = '42501'; END IF; "
    " RETURN jsonb_populate_record(NEW, jsonb_build_object(TG_ARGV[0], date_trunc('second', clock_timestamp())::timestamp, "
    "  TG_ARGV[1], nurse)); "
    "END $fn$",
    // The server's local time as the hospital's owner sees it, whatever zone a workstation's
    // session sets for itself.
    "DO $do$ BEGIN "
    " EXECUTE format('ALTER FUNCTION public.stamp_audit_row() SET TimeZone = %L', current_setting('TimeZone')); "
    "END $do$",
};

const char *const kFunctions[] = {"workstation_session()", "signed_in_nurse(text)", "refuse_unsigned_write()", "stamp_audit_row()"};

// A hospital being built up to an earlier version may not hold the table yet.
bool exists(db::Connection &c, const QString &table)
{
    return !c.Query(QStringLiteral("SELECT 1 AS found WHERE to_regclass(?) IS NOT NULL"), {table}).IsEOF();
}

// Made anew each run, on the tables the hospital holds so far; `level` ROW or STATEMENT.
void putTrigger(db::Connection &c, const QString &table, const char *name, const char *events, const char *level, const QString &function)
{
    if (!exists(c, table))
        return;
    c.Execute(QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2").arg(QLatin1String(name), table));
    c.Execute(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH %4 EXECUTE FUNCTION %5")
                  .arg(QLatin1String(name), QLatin1String(events), table, QLatin1String(level), function));
}

QString quoted(const QString &text)
{
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

} // namespace

QString noNurseSignedInText()
{
    return QStringLiteral("No nurse is signed in on this workstation's connection to the server, so nothing was saved. "
                          "Close the program and log in again.");
}

void installSignedInWrites(db::Connection &c)
{
    if (!c.dialect().databasesAreSchemas())
        return;
    for (const char *sql : kObjects)
        c.Execute(QString::fromLatin1(sql).replace(QStringLiteral("%1"), quoted(noNurseSignedInText())));
    for (const char *f : kFunctions)
        c.Execute(QStringLiteral("REVOKE ALL ON FUNCTION public.%1 FROM PUBLIC").arg(QLatin1String(f)));
    for (const db::TableGrant &g : applicationWrites())
        putTrigger(c, QLatin1String(g.table), "signed_in_writes", "INSERT OR UPDATE OR DELETE", "STATEMENT",
                   QStringLiteral("public.refuse_unsigned_write()"));
    for (const AuditLog &log : kAuditLogs)
        putTrigger(c, QLatin1String(log.table), "stamp_audit_row", "INSERT", "ROW",
                   QStringLiteral("public.stamp_audit_row('%1', '%2')")
                       .arg(QString::fromLatin1(log.timeColumn).toLower(), QString::fromLatin1(log.nurseColumn).toLower()));
}

void registerWorkstationGroup(db::Connection &c, const QString &role)
{
    if (!c.dialect().databasesAreSchemas())
        return;
    c.Execute(QStringLiteral("INSERT INTO public.workstation_groups (role_name) VALUES (?) ON CONFLICT DO NOTHING"), {role});
}

} // namespace server
