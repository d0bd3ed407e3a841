#include "server/UserProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"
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

void registerUserProcedures()
{
    db::Procedures::add(QStringLiteral("STATION.sp_Check_User_Department_Access"), 3, checkUserDepartmentAccess);
}

} // namespace server
