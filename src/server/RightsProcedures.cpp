/*
 * Registers four nurse-station procedures under their hospital names: a nurse search within one
 * department, saving a nurse's rights line with a history row, the active credit memo remarks of a
 * category, and one nurse transaction log entry. Each handler reads its arguments by position and
 * answers with a Recordset, which is empty for the two that only write.
 */
#include "server/RightsProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"

namespace server {

namespace {

// Lists active nurses who have an access row for department a[0]. A nurse matches when the code
// starts with the typed text or the built name contains it, with both sides uppercased. COALESCE
// keeps a null middle name from nulling the whole name, and TRIM drops the space left when it is
// empty.
db::Recordset searchNurseUsers(db::Connection &c, const QVariantList &a)
{
    const QString station = a[0].toString().trimmed();
    const QString text = a[1].toString().trimmed().toUpper();
    const db::Dialect &d = c.dialect();
    return c.Query(QStringLiteral(
        "SELECT U.EmployeeID AS EmployeeCode, "
        "TRIM(U.LastName || ', ' || U.FirstName || ' ' || COALESCE(U.MiddleName, '')) AS EmployeeName, "
        "U.Position AS Position "
        "FROM STATION.tbNurseUsers U "
        "WHERE U.Active = 1 "
        "AND EXISTS (SELECT 1 FROM STATION.tbNurseDepartmentAccess D WHERE D.EmployeeID = U.EmployeeID AND D.DepartmentCode = ?) "
        "AND (UPPER(U.EmployeeID) LIKE ?") + d.likeEscape() + QStringLiteral(" "
        "OR UPPER(U.LastName || ', ' || U.FirstName || ' ' || COALESCE(U.MiddleName, '')) LIKE ?") + d.likeEscape() + QStringLiteral(") "
        "ORDER BY U.LastName, U.FirstName, U.EmployeeID"),
        {station, d.prefixPattern(text), d.containsPattern(text)});
}

// The rights line a[1] is stored untrimmed, exactly as sent, while the codes are trimmed.
db::Recordset saveUserRights(db::Connection &c, const QVariantList &a)
{
    const QString code = a[0].toString().trimmed();
    const QString line = a[1].toString();
    const QString changedBy = a[2].toString().trimmed();
    if (c.Query(QStringLiteral("SELECT 1 FROM STATION.tbNurseUsers WHERE EmployeeID = ?"), {code}).IsEOF())
        throw db::DbError(db::DbError::Statement, QStringLiteral("There is no nurse with the code \"%1\".").arg(code));
    // Atomic on its own; joins the caller's transaction when there is one.
    db::Transaction t(c);
    // Execute returns the rows changed, so 0 means the nurse has no rights row yet: the first save
    // inserts it and later saves overwrite it.
    if (c.Execute(QStringLiteral("UPDATE STATION.tbNurseUserRights SET EmployeeRights = ? WHERE EmployeeID = ?"), {line, code}) == 0)
        c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseUserRights (EmployeeID, EmployeeRights) VALUES (?, ?)"), {code, line});
    // Every save adds a history row, even an unchanged one, inside the same transaction, so
    // history and rights are committed together.
    c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseUserRightsHistory (EmployeeID, EmployeeRights, ChangedBy, ChangedOn) "
                             "VALUES (?, ?, ?, GETDATE())"),
              {code, line, changedBy});
    t.commit();
    return {};
}

db::Recordset getCMRemarks(db::Connection &c, const QVariantList &a)
{
    // Only remarks with Status 'A'; RemarkID after the text keeps equal remarks in a fixed order.
    return c.Query(QStringLiteral("SELECT RemarkID, Remarks FROM STATION.tbNurseCMRemarks "
                                  "WHERE Category = ? AND Status = 'A' ORDER BY Remarks, RemarkID"),
                   {a[0].toInt()});
}

db::Recordset saveUserLog(db::Connection &c, const QVariantList &a)
{
    const QString type = a[0].toString().trimmed().toUpper();
    // One letter from A to H after trimming and uppercasing: " c " is stored as "C", while "AB" or
    // "I" is refused, quoting the argument as sent.
    if (type.size() != 1 || type[0] < u'A' || type[0] > u'H')
        throw db::DbError(db::DbError::Statement, QStringLiteral("\"%1\" is not a kind of nurse transaction.").arg(a[0].toString()));
    // Values do not follow argument order: a[3] trimmed is UserID, a[1] Idnum, a[2] Remarks, a[4]
    // StationID; date and host come from the server.
    c.Execute(QStringLiteral("INSERT INTO STATION.tbNurseUserLogs (TransType, TransDate, UserID, Idnum, Remarks, StationID, Hostname) "
                             "VALUES (?, GETDATE(), ?, ?, ?, ?, HOST_NAME())"),
              {type, a[3].toString().trimmed(), a[1], a[2], a[4]});
    return {};
}

} // namespace

void registerRightsProcedures()
{
    db::Procedures::add(QStringLiteral("STATION.spNurse_SearchNurseUsers"), 2, searchNurseUsers);
    db::Procedures::add(QStringLiteral("STATION.spNurse_SaveUserRights"), 3, saveUserRights);
    db::Procedures::add(QStringLiteral("STATION.sp_Nurse_Get_CMRemarks"), 1, getCMRemarks);
    db::Procedures::add(QStringLiteral("STATION.sp_Nurse_SaveUserLog"), 5, saveUserLog);
}

} // namespace server
