#include "platform/db/Connection.h"
#include "server/procedures/users/UserProcedures.h"

namespace server {

namespace {

// All run as their owner, on a search path no one else can put a table on; the tables are the
// owner's alone. A sign-in is kept by the server session (backend) that proved it: its key is
// the hash of a secret only that backend holds (a setting the functions make in it, never sent
// or logged) and its process id, so a seen statement, a reused process id or another
// workstation's connection finds no sign-in of hers.
const char *const kSignInTables[] = {
    "CREATE TABLE IF NOT EXISTS public.login_challenges (challenge text PRIMARY KEY, code text NOT NULL, "
    "backend_key text NOT NULL, expires timestamptz NOT NULL)",
    "CREATE TABLE IF NOT EXISTS public.backend_sessions (backend_key text NOT NULL, backend_pid integer NOT NULL, "
    "code text NOT NULL, expires timestamptz NOT NULL, PRIMARY KEY (backend_key, code))",
    "CREATE TABLE IF NOT EXISTS public.login_attempts (code text PRIMARY KEY, failures integer NOT NULL, wait_until timestamptz)",
    // what the made-up salts of unknown codes are drawn from, so the same code always gets the same one
    "CREATE TABLE IF NOT EXISTS public.login_secret (secret text NOT NULL)",
    "INSERT INTO public.login_secret (secret) SELECT replace(gen_random_uuid()::text || gen_random_uuid()::text, '-', '') "
    "WHERE NOT EXISTS (SELECT 1 FROM public.login_secret)",
    "REVOKE ALL ON public.login_challenges, public.backend_sessions, public.login_attempts, public.login_secret FROM PUBLIC",
};

// Each took or answered something that proved a password or a nurse to whoever held it. Those
// whose name stays are dropped only while of the earlier shape: dropping the current ones would
// take back another role's grants.
const char *const kOldObjects[] = {
    "DROP FUNCTION IF EXISTS public.change_password_hash(text, text, text)",
    "DROP FUNCTION IF EXISTS public.password_hash_matches(text, text)",
    "DROP FUNCTION IF EXISTS public.password_hash_salt(text)",
    "DROP FUNCTION IF EXISTS public.nurse_challenge_proven(text, text, text)",
    "DROP TABLE IF EXISTS public.nurse_challenges, public.nurse_sessions",
    "DO $do$ BEGIN "
    " IF EXISTS (SELECT 1 FROM pg_catalog.pg_proc p WHERE p.pronamespace = 'public'::regnamespace "
    "   AND p.proname = 'password_challenge' AND NOT ('wait_seconds' = ANY (coalesce(p.proargnames, '{}')))) THEN "
    "  DROP FUNCTION public.password_challenge(text); "
    " END IF; "
    " IF EXISTS (SELECT 1 FROM pg_catalog.pg_proc p WHERE p.pronamespace = 'public'::regnamespace "
    "   AND p.proname = 'begin_nurse_session' AND p.prorettype = 'text'::regtype) THEN "
    "  DROP FUNCTION public.begin_nurse_session(text, text, text); "
    " END IF; "
    " IF EXISTS (SELECT 1 FROM pg_catalog.pg_proc p WHERE p.pronamespace = 'public'::regnamespace "
    "   AND p.proname = 'change_nurse_password' AND 'token' = ANY (coalesce(p.proargnames, '{}'))) THEN "
    "  DROP FUNCTION public.change_nurse_password(text, text, text, text); "
    " END IF; "
    "END $do$",
};

const char *kHmacFunction =
    "CREATE OR REPLACE FUNCTION public.login_hmac(k bytea, msg bytea) RETURNS bytea LANGUAGE plpgsql IMMUTABLE STRICT "
    "SET search_path = pg_catalog AS $fn$ "
    "DECLARE kp bytea; ip bytea; op bytea; "
    "BEGIN "
    " IF length(k) > 64 THEN k := sha256(k); END IF; "
    " kp := k || decode(repeat('00', 64 - length(k)), 'hex'); "
    " ip := kp; op := kp; "
    " FOR i IN 0..63 LOOP "
    "  ip := set_byte(ip, i, get_byte(kp, i) # 54); "
    "  op := set_byte(op, i, get_byte(kp, i) # 92); "
    " END LOOP; "
    " RETURN sha256(op || sha256(ip || msg)); "
    "END $fn$";

const char *kXorFunction =
    "CREATE OR REPLACE FUNCTION public.login_xor(a bytea, b bytea) RETURNS bytea LANGUAGE plpgsql IMMUTABLE STRICT "
    "SET search_path = pg_catalog AS $fn$ "
    "DECLARE r bytea := a; "
    "BEGIN "
    " FOR i IN 0..length(a) - 1 LOOP r := set_byte(r, i, get_byte(a, i) # get_byte(b, i)); END LOOP; "
    " RETURN r; "
    "END $fn$";

// This backend's key; its secret is made on first use.
const char *kBackendKeyFunction =
    "CREATE OR REPLACE FUNCTION public.login_backend_key() RETURNS text LANGUAGE plpgsql SECURITY DEFINER "
    "SET search_path = pg_catalog, pg_temp AS $fn$ "
    "DECLARE s text := current_setting('nursery.backend_secret', true); "
    "BEGIN "
    " IF s IS NULL OR length(s) < 64 THEN "
    "  s := replace(gen_random_uuid()::text || gen_random_uuid()::text, '-', ''); "
    "  PERFORM set_config('nursery.backend_secret', s, false); "
    " END IF; "
    " RETURN encode(sha256(convert_to(s || ':' || pg_backend_pid(), 'UTF8')), 'hex'); "
    "END $fn$";

// A nurse's salt and a challenge for this backend, good for one answer within two minutes.
// Every challenge counts as a wrong password until it is answered right; past %1 of them the
// code waits (%2 seconds, doubling), and is then given no challenge but the seconds left. A
// code that is no nurse's gets a made-up salt, the same each time, at the cost the nurses' have.
const char *kChallengeFunction =
    "CREATE OR REPLACE FUNCTION public.password_challenge(employee text, OUT salt text, OUT nonce text, OUT wait_seconds integer) "
    "LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $fn$ "
    "DECLARE tries integer; waits timestamptz; "
    "BEGIN "
    " DELETE FROM public.login_challenges c WHERE c.expires < now(); "
    " SELECT a.wait_until INTO waits FROM public.login_attempts a WHERE a.code = employee FOR UPDATE; "
    " IF waits > now() THEN "
    "  wait_seconds := greatest(1, ceil(extract(epoch FROM waits - now())))::integer; "
    "  RETURN; "
    " END IF; "
    " INSERT INTO public.login_attempts AS a (code, failures) VALUES (employee, 1) "
    "  ON CONFLICT (code) DO UPDATE SET failures = a.failures + 1 RETURNING a.failures INTO tries; "
    " IF tries >= %1 THEN "
    "  UPDATE public.login_attempts a SET wait_until = now() + make_interval(secs => %2 * power(2, least(tries - %1, 9))) "
    "   WHERE a.code = employee; "
    " END IF; "
    " wait_seconds := 0; "
    " salt := (SELECT '$argon2id$' || substring(u.passwordhash from '^\\$scram-argon2id\\$(v=19\\$m=[0-9]+,t=[0-9]+,p=1\\$[A-Za-z0-9+/]+)\\$') "
    "          FROM station.tbnurseusers u WHERE u.employeeid = employee); "
    " IF salt IS NULL THEN "
    "  salt := '$argon2id$' || coalesce((SELECT substring(u.passwordhash from '^\\$scram-argon2id\\$(v=19\\$m=[0-9]+,t=[0-9]+,p=1)\\$') "
    "           FROM station.tbnurseusers u WHERE u.passwordhash LIKE '$scram-argon2id$%' ORDER BY u.employeeid LIMIT 1), "
    "           'v=19$m=65536,t=2,p=1') || '$' || rtrim(encode(substring(public.login_hmac("
    "           convert_to((SELECT s.secret FROM public.login_secret s LIMIT 1), 'UTF8'), convert_to(coalesce(employee, ''), 'UTF8')) "
    "           from 1 for 16), 'base64'), '='); "
    " END IF; "
    " nonce := replace(gen_random_uuid()::text || gen_random_uuid()::text, '-', ''); "
    " INSERT INTO public.login_challenges (challenge, code, backend_key, expires) "
    "  VALUES (nonce, coalesce(employee, ''), public.login_backend_key(), now() + interval '2 minutes'); "
    "END $fn$";

// Whether `proof` answers challenge `given`, given to `who` on this backend, with her password
// (active nurses only): SHA-256(proof XOR HMAC(StoredKey, "who,given")) = StoredKey. The
// challenge is used up either way; a right answer clears her wrong passwords.
const char *kProvenFunction =
    "CREATE OR REPLACE FUNCTION public.login_proven(who text, given text, proof text) RETURNS boolean "
    "LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $fn$ "
    "DECLARE v text; stored bytea; "
    "BEGIN "
    " DELETE FROM public.login_challenges c WHERE c.challenge = given AND c.code = who "
    "  AND c.backend_key = public.login_backend_key() AND c.expires >= now(); "
    " IF NOT FOUND OR proof IS NULL OR proof !~ '^[0-9a-f]{64}$' THEN RETURN false; END IF; "
    " SELECT u.passwordhash INTO v FROM station.tbnurseusers u WHERE u.employeeid = who AND u.active = 1; "
    " IF v IS NULL OR v !~ '^\\$scram-argon2id\\$[^$]+\\$[^$]+\\$[^$]+\\$[0-9a-f]{64}\\$[0-9a-f]{64}$' THEN RETURN false; END IF; "
    " stored := decode(split_part(v, '$', 6), 'hex'); "
    " IF sha256(public.login_xor(decode(proof, 'hex'), public.login_hmac(stored, convert_to(who || ',' || given, 'UTF8')))) <> stored "
    " THEN RETURN false; END IF; "
    " DELETE FROM public.login_attempts a WHERE a.code = who; "
    " RETURN true; "
    "END $fn$";

// Signs in, on this backend, the nurse who answered her challenge; false otherwise. Sign-ins
// of backends that are gone, or past the shift, go.
const char *kBeginFunction =
    "CREATE OR REPLACE FUNCTION public.begin_nurse_session(employee text, challenge text, proof text) RETURNS boolean "
    "LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $fn$ "
    "BEGIN "
    " IF NOT public.login_proven(employee, challenge, proof) THEN RETURN false; END IF; "
    " DELETE FROM public.backend_sessions s WHERE s.expires < now() "
    "  OR NOT EXISTS (SELECT 1 FROM pg_stat_activity a WHERE a.pid = s.backend_pid); "
    " INSERT INTO public.backend_sessions AS s (backend_key, backend_pid, code, expires) "
    "  VALUES (public.login_backend_key(), pg_backend_pid(), employee, now() + interval '%1 hours') "
    "  ON CONFLICT (backend_key, code) DO UPDATE SET expires = excluded.expires; "
    " RETURN true; "
    "END $fn$";

// Whether active nurse `who` is signed in on this backend, unexpired: all any backend learns is
// about itself.
const char *kSignedInFunction =
    "CREATE OR REPLACE FUNCTION public.nurse_signed_in_here(who text) RETURNS boolean "
    "LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $fn$ "
    "BEGIN "
    " RETURN EXISTS (SELECT 1 FROM public.backend_sessions s JOIN station.tbnurseusers u ON u.employeeid = s.code "
    "  WHERE s.backend_key = public.login_backend_key() AND s.backend_pid = pg_backend_pid() AND s.code = who "
    "  AND s.expires > now() AND u.active = 1); "
    "END $fn$";

// Every sign-in on this backend ends (the program closing); the number ended.
const char *kEndFunction =
    "CREATE OR REPLACE FUNCTION public.end_nurse_sessions() RETURNS bigint "
    "LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $fn$ "
    "DECLARE n bigint; "
    "BEGIN "
    " DELETE FROM public.login_challenges c WHERE c.backend_key = public.login_backend_key(); "
    " DELETE FROM public.backend_sessions s WHERE s.backend_key = public.login_backend_key(); "
    " GET DIAGNOSTICS n = ROW_COUNT; "
    " RETURN n; "
    "END $fn$";

// The signed-in nurse's own password, changed only with her old one proved, to a well-formed
// verifier (which logs no one in). Her row is locked first, so of two changes at once the later
// meets the new verifier and writes nothing. Her sign-ins elsewhere end with it.
const char *kChangeFunction =
    "CREATE OR REPLACE FUNCTION public.change_nurse_password(employee text, challenge text, proof text, new_verifier text) "
    "RETURNS bigint LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $fn$ "
    "DECLARE n bigint; "
    "BEGIN "
    " IF new_verifier IS NULL OR new_verifier !~ "
    "  '^\\$scram-argon2id\\$v=19\\$m=[0-9]+,t=[0-9]+,p=1\\$[A-Za-z0-9+/]+\\$[0-9a-f]{64}\\$[0-9a-f]{64}$' THEN "
    "  RAISE EXCEPTION 'A password is stored only as its verifier.' USING ERRCODE = '42501'; "
    " END IF; "
    " PERFORM 1 FROM station.tbnurseusers u WHERE u.employeeid = employee FOR UPDATE; "
    " IF NOT public.nurse_signed_in_here(employee) OR NOT public.login_proven(employee, challenge, proof) THEN RETURN 0; END IF; "
    " UPDATE station.tbnurseusers u SET passwordhash = new_verifier WHERE u.employeeid = employee AND u.active = 1; "
    " GET DIAGNOSTICS n = ROW_COUNT; "
    " IF n > 0 THEN "
    "  DELETE FROM public.backend_sessions s WHERE s.code = employee AND s.backend_key <> public.login_backend_key(); "
    " END IF; "
    " RETURN n; "
    "END $fn$";

const char *const kOwnerFunctions[] = {"login_hmac(bytea, bytea)", "login_xor(bytea, bytea)", "login_backend_key()",
                                       "login_proven(text, text, text)"};
const char *const kRoleFunctions[] = {"password_challenge(text)", "begin_nurse_session(text, text, text)", "nurse_signed_in_here(text)",
                                      "end_nurse_sessions()", "change_nurse_password(text, text, text, text)"};

} // namespace

void installUserFunctions(db::Connection &c)
{
    if (!c.dialect().databasesAreSchemas())
        return;
    for (const char *sql : kOldObjects)
        c.Execute(QString::fromLatin1(sql));
    for (const char *sql : kSignInTables)
        c.Execute(QString::fromLatin1(sql));
    for (const char *sql : {kHmacFunction, kXorFunction, kBackendKeyFunction, kProvenFunction, kSignedInFunction, kEndFunction, kChangeFunction})
        c.Execute(QString::fromLatin1(sql));
    c.Execute(QString::fromLatin1(kChallengeFunction).arg(kFreeWrongPasswords).arg(kFirstPasswordWaitSeconds));
    c.Execute(QString::fromLatin1(kBeginFunction).arg(kNurseSessionHours));
    for (const char *f : kOwnerFunctions)
        c.Execute(QStringLiteral("REVOKE ALL ON FUNCTION public.%1 FROM PUBLIC").arg(QLatin1String(f)));
    for (const char *f : kRoleFunctions)
        c.Execute(QStringLiteral("REVOKE ALL ON FUNCTION public.%1 FROM PUBLIC").arg(QLatin1String(f)));
}

void grantUserFunctions(db::Connection &c, const QString &role)
{
    if (!c.dialect().databasesAreSchemas())
        return;
    QStringList functions;
    for (const char *f : kRoleFunctions)
        functions << QStringLiteral("public.") + QLatin1String(f);
    c.Execute(QStringLiteral("GRANT EXECUTE ON FUNCTION %1 TO %2").arg(functions.join(QStringLiteral(", ")), role));
}

} // namespace server
