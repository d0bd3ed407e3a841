/*
 * Reads and writes nurse rights through the shared connection. It reads the active rights
 * catalogue and one nurse's stored line, searches the station's nurses through a stored procedure,
 * and saves a rights line through another procedure. The save runs inside a transaction that is
 * committed only after that call returns.
 */
#include "foundation/users/UserRightsData.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"

QList<RightEntry> ReadRightsCatalogue()
{
    const db::Recordset rs = SharedConnection().Query(
        QStringLiteral("SELECT Description, ItemID FROM STATION.tbNurseUserSettings WHERE Status = 'A'"));
    QList<RightEntry> rights;
    for (const db::NamedRow row : rs.named())
        rights.append({row["Description"].toString(), row["ItemID"].toString().trimmed()});
    return rights;
}

QString ReadRightsLine(const QString &employeeCode)
{
    const db::Recordset rs = SharedConnection().Query(
        QStringLiteral("SELECT EmployeeRights FROM STATION.tbNurseUserRights WHERE EmployeeID = ?"), {employeeCode});
    // With no row for the employee the line is empty, and RightsLineCodes reads an empty line as
    // holding no codes.
    return rs.IsEOF() ? QString() : rs["EmployeeRights"].text();
}

db::Recordset SearchNurseUsers(const QString &stationCode, const QString &searchText)
{
    return SharedConnection().Call(QStringLiteral("STATION.spNurse_SearchNurseUsers"), {stationCode, searchText});
}

void SaveUserRights(const QString &employeeCode, const QString &shownLine, const QString &rightsLine, const QString &changedBy)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    c.Call(QStringLiteral("STATION.spNurse_SaveUserRights"), {employeeCode, rightsLine, changedBy, shownLine});
    // If Call throws, commit is never reached and the transaction leaves scope uncommitted.
    t.commit();
}
