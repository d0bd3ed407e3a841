#include "server/procedures/users/UserProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"
#include "platform/db/postgres/ServerFunctions.h"
#include "server/access/Passwords.h"

namespace server {

namespace {

// The stored hash of active nurse `code` when `scrambled` is her password; empty otherwise.
// PostgreSQL: the role reads no hash. It is given her salt, hashes the password with it, and
// the server answers whether that is her stored hash. Always one full hash, so an unknown
// code or a broken stored hash costs what a wrong password costs.
QString verifiedHash(db::Connection &c, const QString &code, const QString &scrambled)
{
    if (c.dialect().databasesAreSchemas()) {
        const QString salt = c.Query(QStringLiteral("SELECT public.password_hash_salt(?) AS salt"), {code})["salt"].text();
        const QString candidate = hashPasswordWithSalt(salt.isEmpty() ? passwordSaltOf(decoyPasswordHash()) : salt, scrambled);
        if (salt.isEmpty() || candidate.isEmpty())
            return {};
        return c.Query(QStringLiteral("SELECT public.password_hash_matches(?, ?) AS ok"), {code, candidate})["ok"].value().toBool()
                   ? candidate
                   : QString();
    }
    const db::Recordset rs =
        c.Query(QStringLiteral("SELECT PasswordHash FROM STATION.tbNurseUsers WHERE EmployeeID = ? AND Active = 1"), {code});
    const QString stored = rs.IsEOF() ? QString() : rs["PasswordHash"].text();
    const bool usable = isPasswordHash(stored);
    return verifyPassword(usable ? stored : decoyPasswordHash(), scrambled) && usable ? stored : QString();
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
    const QString verified = verifiedHash(c, code, scrambled);
    QStringList names = {QStringLiteral("EmployeeID"), QStringLiteral("Lastname"), QStringLiteral("FirstName"),
                         QStringLiteral("MiddleName"), QStringLiteral("Initial"), QStringLiteral("Position"),
                         QStringLiteral("StationCode")};
    std::vector<QVariantList> rows;
    if (!rs.IsEOF() && !verified.isEmpty()) {
        QVariantList row;
        for (const QString &n : names)
            row << rs[n].value();
        row << verified;
        rows.push_back(row);
    }
    names << QStringLiteral("Credential");
    return db::Recordset(names, std::move(rows));
}

} // namespace

namespace {

// Parameters: the new hash, the user code, the hash the client checked the old password against.
const char *kChangeHashFunction = "change_password_hash";
const char *kChangeHashPlain =
    "UPDATE STATION.tbNurseUsers SET PasswordHash = ? WHERE EmployeeID = ? AND PasswordHash = ? AND Active = 1";

} // namespace

bool changePassword(db::Connection &c, const QString &code, const QString &oldScrambled, const QString &newScrambled)
{
    const QString verified = verifiedHash(c, code.trimmed(), oldScrambled);
    if (verified.isEmpty())
        return false;
    return db::runGuardedWrite(c, kChangeHashFunction, 3, kChangeHashPlain, {hashPassword(newScrambled), code.trimmed(), verified}) == 1;
}

void installUserFunctions(db::Connection &c)
{
    if (!c.dialect().databasesAreSchemas())
        return;
    // The role neither reads nor writes a hash but here: a well-formed hash, over the one its
    // caller hashed the old password to (so she knew it), of an active user. Runs as its
    // owner, on a search path no one else can put a table on.
    c.Execute(QStringLiteral(
        "CREATE OR REPLACE FUNCTION public.change_password_hash(new_hash text, employee text, verified_hash text) "
        "RETURNS bigint LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $fn$ "
        "DECLARE n bigint; "
        "BEGIN "
        " IF new_hash IS NULL OR new_hash NOT LIKE '$argon2id$%' THEN "
        "  RAISE EXCEPTION 'A password is stored only as its protected hash.' USING ERRCODE = '42501'; "
        " END IF; "
        " UPDATE station.tbnurseusers SET passwordhash = new_hash "
        "  WHERE employeeid = employee AND passwordhash = verified_hash AND active = 1; "
        " GET DIAGNOSTICS n = ROW_COUNT; "
        " RETURN n; "
        "END $fn$"));
    c.Execute(QStringLiteral("REVOKE ALL ON FUNCTION public.change_password_hash(text, text, text) FROM PUBLIC"));
    // What a workstation checks a typed password with, the hashes hidden from its role: a
    // nurse's salt (NULL for a code that is no nurse's), and whether a hash is hers.
    c.Execute(QStringLiteral(
        "CREATE OR REPLACE FUNCTION public.password_hash_salt(employee text) RETURNS text "
        "LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $fn$ BEGIN "
        "RETURN (SELECT substring(passwordhash from '^(\\$argon2id\\$v=19\\$m=[0-9]+,t=[0-9]+,p=1\\$[A-Za-z0-9+/]+)\\$') "
        "FROM station.tbnurseusers WHERE employeeid = employee); END $fn$"));
    c.Execute(QStringLiteral(
        "CREATE OR REPLACE FUNCTION public.password_hash_matches(employee text, candidate text) RETURNS boolean "
        "LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $fn$ BEGIN "
        "RETURN EXISTS (SELECT 1 FROM station.tbnurseusers WHERE employeeid = employee AND active = 1 "
        "AND passwordhash = candidate); END $fn$"));
    for (const char *f : {"password_hash_salt(text)", "password_hash_matches(text, text)"})
        c.Execute(QStringLiteral("REVOKE ALL ON FUNCTION public.%1 FROM PUBLIC").arg(QLatin1String(f)));
}

void grantUserFunctions(db::Connection &c, const QString &role)
{
    if (!c.dialect().databasesAreSchemas())
        return;
    c.Execute(QStringLiteral("GRANT EXECUTE ON FUNCTION public.change_password_hash(text, text, text), public.password_hash_salt(text), "
                             "public.password_hash_matches(text, text) TO %1")
                  .arg(role));
}

void registerUserProcedures()
{
    db::Procedures::add(QStringLiteral("STATION.sp_Check_User_Department_Access"), 3, checkUserDepartmentAccess);
}

} // namespace server
