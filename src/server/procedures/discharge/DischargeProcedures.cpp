/*
 * Serves the ward's discharge and room procedures: the notice read, the pending requests, the
 * maintained-room updates and three room transfers. Handlers wrapped in db::AdmissionProcedure key
 * on the lock's admission, while the admitting department's transfer takes its admission from
 * argument 0. Both immediate transfers first refuse an occupied, unshared room through
 * refuseTakenRoom, then move the patient row only while it has no discharge date, and finally log
 * a transfer row. The transfer request only logs a row marked 'P'. Room rates pass through
 * rateArg, which renders them through db::Money.
 */
#include "server/procedures/discharge/DischargeProcedures.h"
#include "platform/db/AdmissionLock.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/values/Money.h"
#include "platform/db/Procedures.h"
#include "platform/rules/PendingRequests.h"
#include "platform/rules/RoomOccupants.h"
#include "server/Rows.h"

namespace server {

namespace {

// The rate argument: a plain number ("1500.5"); DbError when it is not one.
QString rateArg(const QVariantList &a, int i)
{
    bool ok = false;
    const db::Money rate = db::Money::parse(trimmedArg(a, i), &ok);
    if (!ok)
        throw db::DbError(db::DbError::Conversion, QStringLiteral("\"%1\" is not a room rate.").arg(trimmedArg(a, i)));
    // The rate is parsed through db::Money and answered in Money's string form, so what gets
    // stored is that rendering, not the raw text.
    return rate.toString();
}

db::Recordset dischargeNotice(db::Connection &c, const QVariantList &a)
{
    // Answers every notice row of the admission, newest notice first.
    return c.Query(QStringLiteral("SELECT IDNum, RecordStatus, NoticeDate FROM STATION.tbNurseDischargeNotice "
                                  "WHERE IDNum = ? ORDER BY NoticeDate DESC"),
                   {trimmedArg(a, 0)});
}

db::Recordset pendingRequests(db::Connection &c, const QVariantList &a)
{
    // The department is the revenue code's name, looked up per row and null when no code matches;
    // pendingRequestCondition is spliced in after AND and decides which requests count as pending.
    return c.Query(QStringLiteral("SELECT RequestNum, RevenueID, ItemID, ItemDescription, RequestDate, "
                                  "(SELECT D.ItemName FROM BUILD_FILE.tbCoRevenueCode D WHERE D.RevenueID = F.RevenueID) AS Department "
                                  "FROM STATION.tbNurseCommunicationFile F WHERE IDNum = ? AND ") +
                       rules::pendingRequestCondition() + QStringLiteral(" ORDER BY RequestDate, RequestNum"),
                   {trimmedArg(a, 0)});
}

QString maintainedStatusArg(const QVariantList &a)
{
    // The status is trimmed and upper-cased first, so " r " is accepted as "R"; any status other
    // than R, D or C throws.
    const QString status = trimmedArg(a, 2).toUpper();
    if (status != QLatin1String("R") && status != QLatin1String("D") && status != QLatin1String("C"))
        throw db::DbError(db::DbError::General, QStringLiteral("A maintained room is not closed with status \"%1\".").arg(status));
    return status;
}

db::Recordset updateMaintainedRoom(db::Connection &c, const db::AdmissionLock &lock, const QVariantList &a)
{
    // Only an open row (RecordStatus null or empty) is closed, so a second close changes nothing;
    // the status is checked before the update runs.
    return updatedCount(c.Execute(QStringLiteral("UPDATE STATION.tbNurseMaintainedRoom SET RecordStatus = ?, UpdatedBy = ?, "
                                                 "UpdateDate = GETDATE() WHERE IDNum = ? AND ISNULL(RecordStatus, '') = ''"),
                                  {maintainedStatusArg(a), trimmedArg(a, 1), lock.idNum()}));
}

db::Recordset changeMaintainedRoom(db::Connection &c, const db::AdmissionLock &lock, const QVariantList &a)
{
    // Argument 5 names the room currently recorded and argument 1 replaces it, with the rate from
    // argument 3 and the user from argument 4. A rate that will not parse throws before the
    // update, and a closed row or a different current room gives a count of 0.
    return updatedCount(c.Execute(QStringLiteral("UPDATE STATION.tbNurseMaintainedRoom SET OldRoomID = ?, RoomRate = ?, UpdatedBy = ?, "
                                                 "UpdateDate = GETDATE() WHERE IDNum = ? AND OldRoomID = ? AND ISNULL(RecordStatus, '') = ''"),
                                  {trimmedArg(a, 1), rateArg(a, 3), trimmedArg(a, 4), lock.idNum(), trimmedArg(a, 5)}));
}

// The last word for every client: a room of one baby never takes a second.
void refuseTakenRoom(db::Connection &c, const QString &room, const QString &idNum)
{
    // Throws only when the room has an occupant and is not shared; the message names the first
    // occupant returned.
    const std::vector<RoomOccupant> occupants = roomOccupants(c, room, idNum);
    if (!occupants.empty() && !roomIsShared(c, room))
        throw db::DbError(db::DbError::General, QStringLiteral("Room %1 is occupied by %2.").arg(room, occupants.front().words()));
}

// The admitting department's own transfer, as another station runs it: it takes no nursing
// gate, the admission row's own lock serialising it against the station's writes.
db::Recordset admittingRoomTransfer(db::Connection &c, const QVariantList &a)
{
    // The occupancy check runs before the move, so a taken room changes nothing.
    refuseTakenRoom(c, trimmedArg(a, 1), trimmedArg(a, 0));
    const int moved = c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET RoomID = ?, RoomRate = ? WHERE IDNum = ? AND DcrDate IS NULL"),
                                {trimmedArg(a, 1), rateArg(a, 4), trimmedArg(a, 0)});
    // The update reaches only an admission with no discharge date; anything other than exactly one
    // row moved ends in NotFound, before any transfer row is written.
    if (moved != 1)
        throw db::DbError(db::DbError::NotFound, QStringLiteral("The admission %1 is not in the ward.").arg(trimmedArg(a, 0)));
    // The transfer is logged 'Y', as done, keyed by argument 0 trimmed.
    c.Execute(QStringLiteral("INSERT INTO STATION.tbRoomTransferRequest (IDNum, RoomID, RoomRate, TransferDate, RequestBy, RecordStatus) "
                             "VALUES (?, ?, ?, ?, ?, 'Y')"),
              {trimmedArg(a, 0), trimmedArg(a, 1), rateArg(a, 4), dateTimeArg(a, 2), trimmedArg(a, 3)});
    return db::Recordset();
}

// A room-transfer row of the admission the lock holds: 'Y' done at once, 'P' waiting for the
// admitting department.
void recordTransfer(db::Connection &c, const db::AdmissionLock &lock, const QVariantList &a, const char *status)
{
    // The status is the only difference between a done transfer and a request; argument 2 is the
    // transfer time and argument 3 the person who asked.
    c.Execute(QStringLiteral("INSERT INTO STATION.tbRoomTransferRequest (IDNum, RoomID, RoomRate, TransferDate, RequestBy, RecordStatus) "
                             "VALUES (?, ?, ?, ?, ?, ?)"),
              {lock.idNum(), trimmedArg(a, 1), rateArg(a, 4), dateTimeArg(a, 2), trimmedArg(a, 3), QLatin1String(status)});
}

db::Recordset nurseRoomTransfer(db::Connection &c, const db::AdmissionLock &lock, const QVariantList &a)
{
    // The same check as the admitting transfer, with the lock's admission as the one moving.
    refuseTakenRoom(c, trimmedArg(a, 1), lock.idNum());
    const int moved = c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET RoomID = ?, RoomRate = ? WHERE IDNum = ? AND DcrDate IS NULL"),
                                {trimmedArg(a, 1), rateArg(a, 4), lock.idNum()});
    if (moved != 1)
        throw db::DbError(db::DbError::NotFound, QStringLiteral("The admission %1 is not in the ward.").arg(lock.idNum()));
    // The transfer is logged only after the patient row has moved.
    recordTransfer(c, lock, a, "Y");
    return db::Recordset();
}

db::Recordset roomTransferRequest(db::Connection &c, const db::AdmissionLock &lock, const QVariantList &a)
{
    // Neither the room's occupancy nor the patient row is touched; only the pending row is
    // written.
    recordTransfer(c, lock, a, "P");
    return db::Recordset();
}

} // namespace

void registerDischargeProcedures()
{
    using db::Procedures;
    Procedures::add(QStringLiteral("STATION.Nurse_CheckDischargeNotice"), 1, dischargeNotice);
    Procedures::add(QStringLiteral("STATION.List_PendingRequest"), 1, pendingRequests);
    Procedures::add(QStringLiteral("STATION.sp_Nurse_Update_Maintained_Room"), 3, db::AdmissionProcedure(updateMaintainedRoom));
    Procedures::add(QStringLiteral("STATION.sp_Nurse_Change_Maintained_Room"), 6, db::AdmissionProcedure(changeMaintainedRoom));
    Procedures::add(QStringLiteral("PATIENT_DATA.sp_Adm_RoomTransfer"), 7, admittingRoomTransfer);
    Procedures::add(QStringLiteral("STATION.sp_Nurse_RoomTransfer"), 7, db::AdmissionProcedure(nurseRoomTransfer));
    Procedures::add(QStringLiteral("STATION.NurseReq_RmTransfer"), 6, db::AdmissionProcedure(roomTransferRequest));
}

} // namespace server
