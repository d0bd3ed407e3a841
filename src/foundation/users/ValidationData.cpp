/*
 * Runs the database side of sign-in. The department comes from the client rules. The access check
 * calls a stored procedure with the trimmed code, the scrambled password and that department. A
 * separate query says whether a code is an active user with access to the department, and callers
 * use it to word a refusal.
 */
#include "foundation/users/ValidationData.h"
#include "foundation/state/ClientRules.h"
#include "components/Encryption.h"
#include "foundation/Globals.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"

QString SignInDepartment()
{
    return clientRules().signInDepartment;
}

std::optional<SignedInPerson> CheckUserDepartmentAccess(const QString &userCode, const QString &password)
{
    const QString code = userCode.trimmed();
    // The scrambled text is trimmed as well as the typed password, so no blanks at either end
    // reach the server.
    const QString scrambled = ScrambleText(QStringLiteral("E"), kScrambleKey, password.trimmed()).trimmed();
    db::Recordset rs = SharedConnection().Call(QStringLiteral("STATION.sp_Check_User_Department_Access"),
                                               {code, scrambled, SignInDepartment()});
    // No row means the sign-in was refused. Otherwise the name is built from the first row as
    // "Lastname, FirstName MiddleName".
    if (rs.IsEOF())
        return std::nullopt;
    return SignedInPerson{code, rs["Lastname"].text() + QStringLiteral(", ") + rs["FirstName"].text() + u' '
                                    + rs["MiddleName"].text()};
}

bool IsUserOfDepartment(const QString &userCode)
{
    // Both the user's Active flag and a department access row must exist for the code to count.
    return !SharedConnection()
                .Query(QStringLiteral("SELECT U.EmployeeID FROM STATION.tbNurseUsers U "
                                      "JOIN STATION.tbNurseDepartmentAccess D ON D.EmployeeID = U.EmployeeID "
                                      "WHERE U.EmployeeID = ? AND D.DepartmentCode = ? AND U.Active = 1"),
                       {userCode.trimmed(), SignInDepartment()})
                .IsEOF();
}

db::Recordset ReadCMRemarks()
{
    // category 6: the remarks offered for a cancellation
    return SharedConnection().Call(QStringLiteral("STATION.sp_Nurse_Get_CMRemarks"), {6});
}
