/*
 * Reads the station's posted charges and closes an oxygen tank's open row, both on the shared
 * connection.
 */
#include "billing/engine/PostedChargesData.h"
#include "foundation/SharedConnection.h"
#include "foundation/admission/AdmissionGate.h"
#include "platform/db/Connection.h"

db::Recordset ListPostedCharges(const QString &hospNum, const QString &idNum, const QString &stationCode, const QString &slipNo)
{
    db::Connection &c = SharedConnection();
    c.setCursorLocation(3);
    if (slipNo.isEmpty()) // the procedure as every station calls it
        return c.Call(QStringLiteral("STATION.List_All_NURCharges"), {hospNum, idNum, stationCode});
    // With a slip number, the same procedure takes a fourth argument and returns only that slip's
    // lines.
    return c.Call(QStringLiteral("STATION.List_All_NURCharges"), {hospNum, idNum, stationCode, slipNo});
}

namespace {

int closeTankRow(db::Connection &c, const db::AdmissionLock &lock, const QString &slipNum, const QString &userId, const QDateTime &closedAt)
{
    // Returns the number of rows changed. The Status = 1 condition makes a second close of the
    // same tank change none.
    return c.Execute(QStringLiteral("UPDATE STATION.tbOpenClosetank SET CloseBy = ?, Status = 0, ClosingTime = ? "
                                    "WHERE IDNum = ? AND Refnum = ? AND Status = 1"),
                     {userId, closedAt, lock.idNum(), slipNum});
}

} // namespace

bool CloseTank(const QString &idNum, const QString &slipNum, const QString &userId, const QDateTime &closedAt)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    // The admission is locked through the gate before anything is written, so the piped oxygen
    // step and the close run for the locked ID.
    const db::AdmissionLock lock = AdmissionGate::takeListed(c, idNum, Act::PostCharges);
    c.Call(QStringLiteral("STATION.Nurse_ComputePipeOxygen"), {lock.idNum()});
    if (closeTankRow(c, lock, slipNum, userId, closedAt) == 0)
        return false; // the guard rolls the piped oxygen step back
    t.commit();
    return true;
}
