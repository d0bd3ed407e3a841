#include "server/procedures/users/UserProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"
#include "platform/db/postgres/ServerFunctions.h"
#include "server/access/Passwords.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QHash>
#include <QMutex>
#include <QRandomGenerator>

namespace server {

namespace {

struct LocalSession {
    QString employee;
    QDeadlineTimer until;
};

QMutex g_localSessionsMutex;
QHash<QString, LocalSession> g_localSessions; // by token
qint64 g_localSessionLifetimeMs = qint64(kNurseSessionHours) * 3600 * 1000;

} // namespace

QString openLocalNurseSession(const QString &employee)
{
    QByteArray bytes(32, Qt::Uninitialized);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    const QString token = QString::fromLatin1(bytes.toHex());
    const QMutexLocker lock(&g_localSessionsMutex);
    g_localSessions.removeIf([](QHash<QString, LocalSession>::iterator s) { return s.value().until.hasExpired(); });
    g_localSessions.insert(token, {employee, QDeadlineTimer(g_localSessionLifetimeMs)});
    return token;
}

QString localSessionNurse(const QString &token)
{
    const QMutexLocker lock(&g_localSessionsMutex);
    const auto it = g_localSessions.constFind(token);
    return it == g_localSessions.cend() || it->until.hasExpired() ? QString() : it->employee;
}

void endOtherLocalSessions(const QString &employee, const QString &keep)
{
    const QMutexLocker lock(&g_localSessionsMutex);
    g_localSessions.removeIf([&](QHash<QString, LocalSession>::iterator s) { return s.value().employee == employee && s.key() != keep; });
}

void setLocalNurseSessionLifetime(qint64 milliseconds)
{
    const QMutexLocker lock(&g_localSessionsMutex);
    g_localSessionLifetimeMs = milliseconds;
}

namespace {

// What shows the server a typed password without sending it or its hash: the hash of the
// server's one-time challenge followed by her stored hash, which the password gives.
QString proofOf(const QString &nonce, const QString &hash)
{
    return QString::fromLatin1(QCryptographicHash::hash((nonce + hash).toUtf8(), QCryptographicHash::Sha256).toHex());
}

struct Proof {
    QString nonce, proof;
};

// PostgreSQL: the role reads no hash. The server gives her salt and a one-time challenge;
// the password is hashed here with the salt and only the challenge's proof travels. Empty
// for a code that is no nurse's, after a full hash all the same, so an unknown code costs
// what a wrong password costs.
Proof proofFor(db::Connection &c, const QString &code, const QString &scrambled)
{
    const db::Recordset rs = c.Query(QStringLiteral("SELECT salt, nonce FROM public.password_challenge(?)"), {code});
    const QString salt = rs.IsEOF() ? QString() : rs["salt"].text();
    const QString hash = hashPasswordWithSalt(salt.isEmpty() ? passwordSaltOf(decoyPasswordHash()) : salt, scrambled);
    if (salt.isEmpty() || hash.isEmpty())
        return {};
    return {rs["nonce"].text(), proofOf(rs["nonce"].text(), hash)};
}

// SQLite: the stored hash of active nurse `code` when `scrambled` is her password; empty
// otherwise, in the same time.
QString verifiedLocalHash(db::Connection &c, const QString &code, const QString &scrambled)
{
    const db::Recordset rs =
        c.Query(QStringLiteral("SELECT PasswordHash FROM STATION.tbNurseUsers WHERE EmployeeID = ? AND Active = 1"), {code});
    const QString stored = rs.IsEOF() ? QString() : rs["PasswordHash"].text();
    const bool usable = isPasswordHash(stored);
    return verifyPassword(usable ? stored : decoyPasswordHash(), scrambled) && usable ? stored : QString();
}

// The password proved either way, in the same time; a session begun only when `open`.
QString provenSession(db::Connection &c, const QString &code, const QString &scrambled, bool open)
{
    if (!c.dialect().databasesAreSchemas())
        return verifiedLocalHash(c, code, scrambled).isEmpty() || !open ? QString() : openLocalNurseSession(code);
    const Proof p = proofFor(c, code, scrambled);
    if (p.proof.isEmpty() || !open)
        return {};
    return c.Query(QStringLiteral("SELECT public.begin_nurse_session(?, ?, ?) AS token"), {code, p.nonce, p.proof})["token"].text();
}

db::Recordset checkUserDepartmentAccess(db::Connection &c, const QVariantList &a)
{
    const QString code = a[0].toString();
    const QString scrambled = a[1].toString();
    const QString department = a[2].toString();
    db::Recordset rs = c.Query(QStringLiteral(
        "SELECT U.EmployeeID, U.LastName AS Lastname, U.FirstName, U.MiddleName, U.Initial, U.Position, U.StationCode "
        "FROM STATION.tbNurseUsers U JOIN STATION.tbNurseDepartmentAccess D ON D.EmployeeID = U.EmployeeID "
        "WHERE U.EmployeeID = ? AND D.DepartmentCode = ? AND U.Active = 1"), {code, department});
    // a nurse without this department's access gets no session
    const QString token = provenSession(c, code, scrambled, !rs.IsEOF());
    QStringList names = {QStringLiteral("EmployeeID"), QStringLiteral("Lastname"), QStringLiteral("FirstName"),
                         QStringLiteral("MiddleName"), QStringLiteral("Initial"), QStringLiteral("Position"),
                         QStringLiteral("StationCode")};
    std::vector<QVariantList> rows;
    if (!rs.IsEOF() && !token.isEmpty()) {
        QVariantList row;
        for (const QString &n : names)
            row << rs[n].value();
        row << token;
        rows.push_back(row);
    }
    names << QStringLiteral("Credential");
    return db::Recordset(names, std::move(rows));
}

} // namespace

QString startNurseSession(db::Connection &c, const QString &code, const QString &scrambled)
{
    return provenSession(c, code, scrambled, true);
}

namespace {

// Parameters: the session's token, the challenge and its proof of the old password, the new hash.
const char *kChangeFunction = "change_nurse_password";
const char *kChangePlain = "UPDATE STATION.tbNurseUsers SET PasswordHash = ? WHERE EmployeeID = ? AND PasswordHash = ? AND Active = 1";

} // namespace

bool changePassword(db::Connection &c, const QString &code, const QString &sessionToken, const QString &oldScrambled,
                    const QString &newScrambled)
{
    const QString employee = code.trimmed();
    if (!c.dialect().databasesAreSchemas()) {
        if (employee.isEmpty() || localSessionNurse(sessionToken) != employee)
            return false;
        const QString verified = verifiedLocalHash(c, employee, oldScrambled);
        if (verified.isEmpty()
            || db::runGuardedWrite(c, kChangeFunction, 4, kChangePlain, {hashPassword(newScrambled), employee, verified}) != 1)
            return false;
        endOtherLocalSessions(employee, sessionToken);
        return true;
    }
    const Proof p = proofFor(c, employee, oldScrambled);
    if (p.proof.isEmpty())
        return false;
    return db::runGuardedWrite(c, kChangeFunction, 4, kChangePlain, {sessionToken, p.nonce, p.proof, hashPassword(newScrambled)}) == 1;
}

namespace {

// Run as their owner, on a search path no one else can put a table on. The challenges and
// sessions are the owner's alone; a token is kept only as its hash.
const char *const kSessionTables[] = {
    "CREATE TABLE IF NOT EXISTS public.nurse_challenges (nonce text PRIMARY KEY, employee text NOT NULL, "
    "expires timestamptz NOT NULL)",
    "CREATE TABLE IF NOT EXISTS public.nurse_sessions (token_hash text PRIMARY KEY, employee text NOT NULL, "
    "expires timestamptz NOT NULL)",
    "REVOKE ALL ON public.nurse_challenges, public.nurse_sessions FROM PUBLIC",
};

const char *const kOldFunctions[] = {
    // each took or answered a stored hash, which proved a password to whoever held it
    "DROP FUNCTION IF EXISTS public.change_password_hash(text, text, text)",
    "DROP FUNCTION IF EXISTS public.password_hash_matches(text, text)",
    "DROP FUNCTION IF EXISTS public.password_hash_salt(text)",
};

// A nurse's salt (NULL for a code that is no nurse's) and a challenge good for one answer
// within two minutes.
const char *kChallengeFunction =
    "CREATE OR REPLACE FUNCTION public.password_challenge(employee text, OUT salt text, OUT nonce text) "
    "LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $fn$ BEGIN "
    " DELETE FROM public.nurse_challenges WHERE expires < now(); "
    " salt := (SELECT substring(passwordhash from '^(\\$argon2id\\$v=19\\$m=[0-9]+,t=[0-9]+,p=1\\$[A-Za-z0-9+/]+)\\$') "
    "          FROM station.tbnurseusers WHERE employeeid = employee); "
    " nonce := replace(gen_random_uuid()::text || gen_random_uuid()::text, '-', ''); "
    " INSERT INTO public.nurse_challenges (nonce, employee, expires) VALUES (nonce, employee, now() + interval '2 minutes'); "
    "END $fn$";

// Whether `proof` answers challenge `nonce` given to `employee`, with the hash of her password
// (active nurses only). The challenge is used up either way.
const char *kProvenFunction =
    "CREATE OR REPLACE FUNCTION public.nurse_challenge_proven(who text, challenge text, proof text) RETURNS boolean "
    "LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $fn$ BEGIN "
    " DELETE FROM public.nurse_challenges WHERE nonce = challenge AND employee = who AND expires >= now(); "
    " IF NOT FOUND THEN RETURN false; END IF; "
    " RETURN EXISTS (SELECT 1 FROM station.tbnurseusers WHERE employeeid = who AND active = 1 "
    "   AND encode(sha256(convert_to(challenge || passwordhash, 'UTF8')), 'hex') = proof); "
    "END $fn$";

// A session for the nurse who answered her challenge: a random token, kept by its hash; NULL
// otherwise.
const char *kBeginFunction =
    "CREATE OR REPLACE FUNCTION public.begin_nurse_session(employee text, challenge text, proof text) RETURNS text "
    "LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $fn$ "
    "DECLARE token text; "
    "BEGIN "
    " IF NOT public.nurse_challenge_proven(employee, challenge, proof) THEN RETURN NULL; END IF; "
    " DELETE FROM public.nurse_sessions WHERE expires < now(); "
    " token := replace(gen_random_uuid()::text || gen_random_uuid()::text, '-', ''); "
    " INSERT INTO public.nurse_sessions (token_hash, employee, expires) "
    "  VALUES (encode(sha256(convert_to(token, 'UTF8')), 'hex'), employee, now() + interval '%1 hours'); "
    " RETURN token; "
    "END $fn$";

// The signed-in nurse's own password, changed only with her old one: a well-formed hash,
// over the one the old password answers now (so of two changes at once the later writes
// nothing). Her other sessions end with it.
const char *kChangeFunctionText =
    "CREATE OR REPLACE FUNCTION public.change_nurse_password(token text, challenge text, proof text, new_hash text) "
    "RETURNS bigint LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $fn$ "
    "DECLARE who text; kept text := encode(sha256(convert_to(coalesce(token, ''), 'UTF8')), 'hex'); n bigint; "
    "BEGIN "
    " IF new_hash IS NULL OR new_hash NOT LIKE '$argon2id$%' THEN "
    "  RAISE EXCEPTION 'A password is stored only as its protected hash.' USING ERRCODE = '42501'; "
    " END IF; "
    " SELECT s.employee INTO who FROM public.nurse_sessions s WHERE s.token_hash = kept AND s.expires > now(); "
    " IF who IS NULL OR NOT public.nurse_challenge_proven(who, challenge, proof) THEN RETURN 0; END IF; "
    " UPDATE station.tbnurseusers SET passwordhash = new_hash "
    "  WHERE employeeid = who AND active = 1 AND encode(sha256(convert_to(challenge || passwordhash, 'UTF8')), 'hex') = proof; "
    " GET DIAGNOSTICS n = ROW_COUNT; "
    " IF n > 0 THEN DELETE FROM public.nurse_sessions WHERE employee = who AND token_hash <> kept; END IF; "
    " RETURN n; "
    "END $fn$";

const char *const kRoleFunctions[] = {"password_challenge(text)", "begin_nurse_session(text, text, text)",
                                      "change_nurse_password(text, text, text, text)"};

} // namespace

void installUserFunctions(db::Connection &c)
{
    if (!c.dialect().databasesAreSchemas())
        return;
    for (const char *sql : kSessionTables)
        c.Execute(QString::fromLatin1(sql));
    for (const char *sql : kOldFunctions)
        c.Execute(QString::fromLatin1(sql));
    c.Execute(QString::fromLatin1(kChallengeFunction));
    c.Execute(QString::fromLatin1(kProvenFunction));
    c.Execute(QString::fromLatin1(kBeginFunction).arg(kNurseSessionHours));
    c.Execute(QString::fromLatin1(kChangeFunctionText));
    c.Execute(QStringLiteral("REVOKE ALL ON FUNCTION public.nurse_challenge_proven(text, text, text) FROM PUBLIC"));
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

void registerUserProcedures()
{
    db::Procedures::add(QStringLiteral("STATION.sp_Check_User_Department_Access"), 3, checkUserDepartmentAccess);
}

} // namespace server
