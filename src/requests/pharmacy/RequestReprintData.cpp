#include "requests/pharmacy/RequestReprintData.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"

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

} // namespace pharmacy
