/*
 * Implements the discharge procedures as query functions over the station tables, and registers
 * each under its procedure name with the number of arguments it reads. Each function takes the
 * admission from argument 0. The pending list builds its WHERE from pendingRequestCondition, the
 * same rule the chart uses.
 */
#include "server/DischargeProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"
#include "server/PendingRequests.h"
#include "server/Rows.h"

namespace server {

namespace {

db::Recordset dischargeNotice(db::Connection &c, const QVariantList &a)
{
    return c.Query(QStringLiteral("SELECT IDNum, RecordStatus, NoticeDate FROM STATION.tbNurseDischargeNotice "
                                  "WHERE IDNum = ? ORDER BY NoticeDate DESC"),
                   {trimmedArg(a, 0)});
}

db::Recordset pendingRequests(db::Connection &c, const QVariantList &a)
{
    return c.Query(QStringLiteral("SELECT RequestNum, RevenueID, ItemID, ItemDescription, RequestDate "
                                  "FROM STATION.tbNurseCommunicationFile WHERE IDNum = ? AND ") +
                       pendingRequestCondition() + QStringLiteral(" ORDER BY RequestDate, RequestNum"),
                   {trimmedArg(a, 0)});
}

db::Recordset updateMaintainedRoom(db::Connection &c, const QVariantList &a)
{
    // Upper-casing first lets 'r', 'd' and 'c' pass as R, D and C.
    const QString status = trimmedArg(a, 2).toUpper();
    if (status != QLatin1String("R") && status != QLatin1String("D") && status != QLatin1String("C"))
        throw db::DbError(db::DbError::General, QStringLiteral("A maintained room is not closed with status \"%1\".").arg(status));
    // Only a room still open (RecordStatus null or empty) is closed, so a repeated call changes
    // nothing. The bound values follow the placeholders: status, user, admission.
    c.Execute(QStringLiteral("UPDATE STATION.tbNurseMaintainedRoom SET RecordStatus = ?, UpdatedBy = ?, UpdateDate = GETDATE() "
                             "WHERE IDNum = ? AND ISNULL(RecordStatus, '') = ''"),
              {status, trimmedArg(a, 1), trimmedArg(a, 0)});
    // An empty recordset: the procedure returns no rows.
    return db::Recordset();
}

} // namespace

void registerDischargeProcedures()
{
    using db::Procedures;
    Procedures::add(QStringLiteral("STATION.Nurse_CheckDischargeNotice"), 1, dischargeNotice);
    Procedures::add(QStringLiteral("STATION.List_PendingRequest"), 1, pendingRequests);
    Procedures::add(QStringLiteral("STATION.sp_Nurse_Update_Maintained_Room"), 3, updateMaintainedRoom);
}

} // namespace server
