/*
 * Reads a patient's posted nurse-station charges through a stored procedure, and closes an open
 * oxygen tank slip in one transaction. Both use the shared connection.
 */
#include "billing/charges/posted/PostedChargesData.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"

db::Recordset ListPostedCharges(const QString &hospNum, const QString &idNum, const QString &stationCode, const QString &slipNo)
{
    db::Connection &c = SharedConnection();
    c.setCursorLocation(3);
    if (slipNo.isEmpty()) // the procedure as every station calls it
        return c.Call(QStringLiteral("STATION.List_All_NURCharges"), {hospNum, idNum, stationCode});
    // A slip number, when given, goes to the same procedure as a fourth argument.
    return c.Call(QStringLiteral("STATION.List_All_NURCharges"), {hospNum, idNum, stationCode, slipNo});
}

bool CloseTank(const QString &idNum, const QString &slipNum, const QString &userId, const QDateTime &closedAt)
{
    db::Connection &c = SharedConnection();
    // The guard covers both the piped oxygen computation and the update. Returning without commit
    // undoes both.
    db::Transaction t(c);
    c.Call(QStringLiteral("STATION.Nurse_ComputePipeOxygen"), {idNum});
    // Only a tank still open (Status 1) for this admission and slip is closed, to Status 0 with
    // the user and time. The result is the count of rows changed.
    const int closed = c.Execute(QStringLiteral("UPDATE STATION.tbOpenClosetank SET CloseBy = ?, Status = 0, ClosingTime = ? "
                                                "WHERE IDNum = ? AND Refnum = ? AND Status = 1"),
                                 {userId, closedAt, idNum, slipNum});
    // Zero rows means no open tank matched, including one that is already closed.
    if (closed == 0)
        return false; // the guard rolls the piped oxygen step back
    t.commit();
    return true;
}
