#include "server/UserProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"
#include "platform/db/ServerFunctions.h"
#include "server/Passwords.h"

namespace server {

static db::Recordset checkUserDepartmentAccess(db::Connection &c, const QVariantList &a)
{
    const QString code = a[0].toString();
    const QString scrambled = a[1].toString();
    const QString department = a[2].toString();
    db::Recordset rs = c.Query(QStringLiteral(
        "SELECT U.EmployeeID, U.LastName AS Lastname, U.FirstName, U.MiddleName, U.Initial, U.Position, U.StationCode, U.PasswordHash "
        "FROM STATION.tbNurseUsers U JOIN STATION.tbNurseDepartmentAccess D ON D.EmployeeID = U.EmployeeID "
        "WHERE U.EmployeeID = ? AND D.DepartmentCode = ? AND U.Active = 1"), {code, department});
    // Always one full hash check, so an unknown code or a user whose stored hash is empty or
    // broken costs what a wrong password costs.
    const QString stored = rs.IsEOF() ? QString() : rs["PasswordHash"].text();
    const bool usable = isPasswordHash(stored);
    const bool match = verifyPassword(usable ? stored : decoyPasswordHash(), scrambled) && usable;
    QStringList names = {QStringLiteral("EmployeeID"), QStringLiteral("Lastname"), QStringLiteral("FirstName"),
                         QStringLiteral("MiddleName"), QStringLiteral("Initial"), QStringLiteral("Position"),
                         QStringLiteral("StationCode")};
    std::vector<QVariantList> rows;
    if (match) {
        QVariantList row;
        for (const QString &n : names)
            row << rs[n].value();
        rows.push_back(row);
    }
    return db::Recordset(names, std::move(rows));
}

namespace {

// Parameters: the new hash, the user code, the hash the client checked the old password against.
const char *kChangeHashFunction = "change_password_hash";
const char *kChangeHashPlain =
    "UPDATE STATION.tbNurseUsers SET PasswordHash = ? WHERE EmployeeID = ? AND PasswordHash = ? AND Active = 1";

} // namespace

bool changePassword(db::Connection &c, const QString &code, const QString &oldScrambled, const QString &newScrambled)
{
    const db::Recordset rs = c.Query(QStringLiteral("SELECT PasswordHash FROM STATION.tbNurseUsers WHERE EmployeeID = ? AND Active = 1"),
                                     {code.trimmed()});
    const QString stored = rs.IsEOF() ? QString() : rs["PasswordHash"].text();
    if (!isPasswordHash(stored) || !verifyPassword(stored, oldScrambled))
        return false;
    return db::runGuardedWrite(c, kChangeHashFunction, 3, kChangeHashPlain, {hashPassword(newScrambled), code.trimmed(), stored}) == 1;
}

void installUserFunctions(db::Connection &c)
{
    if (!c.dialect().databasesAreSchemas())
        return;
    // The role reads the hashes (the log-in checks them on the workstation) but writes one only
    // here: a well-formed hash, over the one its caller checked the old password against, of
    // an active user. Runs as its owner, on a search path no one else can put a table on.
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
}

void grantUserFunctions(db::Connection &c, const QString &role)
{
    if (!c.dialect().databasesAreSchemas())
        return;
    c.Execute(QStringLiteral("GRANT EXECUTE ON FUNCTION public.change_password_hash(text, text, text) TO %1").arg(role));
}

void registerUserProcedures()
{
    db::Procedures::add(QStringLiteral("STATION.sp_Check_User_Department_Access"), 3, checkUserDepartmentAccess);
}

} // namespace server
