#include "records/returns/PendingReturnsData.h"
#include "foundation/SharedConnection.h"
#include "foundation/StationLog.h"
#include "platform/db/Connection.h"
#include "platform/rules/PendingRequests.h"

db::Recordset LoadPendingReturnedItems(const QString &idNum)
{
    return SharedConnection().Call(QStringLiteral("STATION.LoadPendingReturnedItems"), {idNum});
}

int RevokeReturnRequest(const ReturnRequestKey &key, const QString &userId, const QString &reason, const QString &stationId)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    // A request the store took after the list was read keeps its own mark, and a direct
    // return's request row is never pending: its stock was given back at once.
    const int changed = c.Execute(QStringLiteral("UPDATE INVENTORY.TBPHARMACOMMUNICATION AS P SET RecordStatus = 'R' WHERE P.IDNum = ? "
                                                 "AND P.ChargeSlip = ? AND P.ItemID = ? AND P.CreditMemo = ? AND ")
                                      + rules::pendingReturnCondition(),
                                  {key.idNum, key.chargeSlip, key.itemId, key.creditMemo});
    if (changed == 0)
        return 0;
    SaveStationLogOrThrow(key.idNum,
                          QStringLiteral("REVOKED POST RETURN REQUEST:") + key.chargeSlip + u':' + key.itemId + u':' + key.creditMemo + u':'
                              + reason,
                          userId, stationId);
    t.commit();
    return changed;
}
