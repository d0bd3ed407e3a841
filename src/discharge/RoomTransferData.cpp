#include "discharge/RoomTransferData.h"
#include "foundation/SharedConnection.h"
#include "foundation/checks/PatientChecks.h"
#include "platform/db/Connection.h"

bool IsOxygenTankOpen(const QString &idNum)
{
    return !SharedConnection()
                .Query(QStringLiteral("SELECT IDNum FROM STATION.tbOpenClosetank WHERE IDNum = ? AND Status = 1"), {idNum.trimmed()})
                .IsEOF();
}

bool WriteDirectTransfer(db::Connection &c, const RoomTransferEntry &e)
{
    if (HasPendingRoomTransfer(c, e.idNum))
        return false;
    c.Call(QStringLiteral("PATIENT_DATA.sp_Adm_RoomTransfer"),
           {e.idNum, e.newRoom, e.at, e.userId, e.rate.toString(), QStringLiteral("1"), e.stationCode});
    if (!c.Call(QStringLiteral("STATION.sp_Nurse_Check_Maintained_Room"), {e.idNum}).IsEOF())
        c.Call(QStringLiteral("STATION.sp_Nurse_Update_Maintained_Room"), {e.idNum, e.userId, QStringLiteral("R")});
    return true;
}

bool SaveDirectTransfer(const RoomTransferEntry &e)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    if (!WriteDirectTransfer(c, e))
        return false;
    t.commit();
    return true;
}

void SaveTransferRequest(const RoomTransferEntry &e)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    c.Call(QStringLiteral("STATION.NurseReq_RmTransfer"), {e.idNum, e.newRoom, e.at, e.userId.trimmed(), e.rate.toString(), QStringLiteral("0")});
    t.commit();
}
