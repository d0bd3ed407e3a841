#pragma once
#include <QString>

namespace rules {

// The rule that a ward's request (a row of STATION.tbNurseCommunicationFile) is still
// waiting for its department: no record status yet. The chart's pending grid and the
// discharge gate both ask it through here.
inline QString pendingRequestCondition()
{
    return QStringLiteral("COALESCE(RecordStatus, '') = ''");
}

// The rule that a return request (row P of INVENTORY.TBPHARMACOMMUNICATION) still waits for
// the store: no record status, and not the request row of a direct return, whose memo is on
// the stock card already.
inline QString pendingReturnCondition()
{
    return QStringLiteral("COALESCE(P.RecordStatus, '') = '' AND NOT EXISTS (SELECT 1 FROM INVENTORY.tbInvStockcard S "
                          "WHERE S.CreditMemoNum = P.CreditMemo AND S.ItemID = P.ItemID AND S.RefNum = P.ChargeSlip)");
}

} // namespace rules
