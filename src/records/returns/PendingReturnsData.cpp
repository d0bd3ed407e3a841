#include "records/returns/PendingReturnsData.h"
#include "foundation/SharedConnection.h"
#include "foundation/StationLog.h"
#include "platform/db/Connection.h"

db::Recordset LoadPendingReturnedItems(const QString &idNum)
{
    return SharedConnection().Call(QStringLiteral("STATION.LoadPendingReturnedItems"), {idNum});
}

int RevokeReturnRequest(const ReturnRequestKey &key, const QString &userId, const QString &reason, const QString &stationId)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    // a request the store took back after the list was read keeps its own mark
    const int changed = c.Execute(QStringLiteral("UPDATE INVENTORY.TBPHARMACOMMUNICATION SET RecordStatus = 'R' "
                                                 "WHERE IDNum = ? AND ChargeSlip = ? AND ItemID = ? AND CreditMemo = ? "
                                                 "AND COALESCE(RecordStatus, '') = ''"),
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
