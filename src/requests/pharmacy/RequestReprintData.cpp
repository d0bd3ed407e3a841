/*
 * Reads for the reprint window. The transaction list and a save's details come from one stored
 * procedure, told apart by its third argument: 1 for the list, 0 plus a key for one save's items.
 * ReadSaveItems queries the communication file directly.
 */
#include "requests/pharmacy/RequestReprintData.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"

namespace pharmacy {

namespace {
const QString kProcedure = QStringLiteral("STATION.GetRequestByRevenueID");
}

db::Recordset ReadRequestTransactions(const QString &revenue, const QString &idNum)
{
    return SharedConnection().Call(kProcedure, {revenue, idNum, 1});
}

db::Recordset ReadRequestDetails(const QString &revenue, const QString &idNum, const QString &key)
{
    return SharedConnection().Call(kProcedure, {revenue, idNum, 0, key});
}

// K is the request named by key, and R is each request sharing its admission, revenue, request
// date and nurse; COALESCE lets a Null nurse match a Null nurse.
std::vector<SaveItem> ReadSaveItems(const QString &revenue, const QString &idNum, const QString &key)
{
    // a save is one request time and nurse, as the list groups them
    const db::Recordset rs = SharedConnection().Query(
        QStringLiteral("SELECT R.RequestNum AS RequestNum, R.ItemID AS ItemID, R.ItemDescription AS ItemDescription, "
                       "R.RecordStatus AS RecordStatus FROM STATION.tbNurseCommunicationFile R "
                       "JOIN STATION.tbNurseCommunicationFile K ON K.IDNum = R.IDNum AND K.RevenueID = R.RevenueID "
                       "AND K.RequestDate = R.RequestDate AND COALESCE(K.RequestBy, '') = COALESCE(R.RequestBy, '') "
                       "WHERE K.RequestNum = ? AND K.IDNum = ? AND K.RevenueID = ? ORDER BY R.RequestNum"),
        {key.trimmed(), idNum.trimmed(), revenue});
    std::vector<SaveItem> items;
    // A RecordStatus of "R" marks the item as revoked.
    for (const db::NamedRow r : rs.named())
        items.push_back({r["RequestNum"].toString().trimmed(),
                         r["ItemDescription"].toString().trimmed() + QStringLiteral(" (") + r["ItemID"].toString().trimmed() + u')',
                         r["RecordStatus"].toString().trimmed() == QLatin1String("R")});
    return items;
}

} // namespace pharmacy
