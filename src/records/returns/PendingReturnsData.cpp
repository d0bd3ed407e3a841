#include "records/returns/PendingReturnsData.h"
#include "foundation/SharedConnection.h"
#include "foundation/StationLog.h"
#include "foundation/admission/AdmissionGate.h"
#include "platform/db/Connection.h"
#include "platform/rules/PendingRequests.h"

db::Recordset LoadPendingReturnedItems(const QString &idNum)
{
    return SharedConnection().Call(QStringLiteral("STATION.LoadPendingReturnedItems"), {idNum});
}

namespace {

// A request the store took after the list was read keeps its own mark, and a direct return's
// request row is never pending: its stock was given back at once.
int markRevoked(db::Connection &c, const db::AdmissionLock &lock, const ReturnRequestKey &key)
{
    return c.Execute(QStringLiteral("UPDATE INVENTORY.TBPHARMACOMMUNICATION AS P SET RecordStatus = 'R' WHERE P.IDNum = ? "
                                    "AND P.ChargeSlip = ? AND P.ItemID = ? AND P.CreditMemo = ? AND ")
                         + rules::pendingReturnCondition(),
                     {lock.idNum(), key.chargeSlip, key.itemId, key.creditMemo});
}

} // namespace

int RevokeReturnRequest(const ReturnRequestKey &key, const QString &userId, const QString &reason, const QString &stationId)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    const db::AdmissionLock lock = AdmissionGate::take(c, key.admission, Act::MedicineReturn);
    const int changed = markRevoked(c, lock, key);
    if (changed == 0)
        return 0;
    SaveStationLogOrThrow(lock.idNum(),
                          QStringLiteral("REVOKED POST RETURN REQUEST:") + key.chargeSlip + u':' + key.itemId + u':' + key.creditMemo + u':'
                              + reason,
                          userId, stationId);
    t.commit();
    return changed;
}
