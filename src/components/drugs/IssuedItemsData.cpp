/*
 * Reads, for one admission, how much of each item is still issued per charge slip, for medicines
 * or for supplies, optionally kept to one slip.
 */
#include "components/drugs/IssuedItemsData.h"
#include "components/drugs/Drug.h"
#include "platform/db/Connection.h"

namespace components {

QList<IssuedItem> ReadIssuedItems(db::Connection &c, const QString &idNum, bool supplies, const QString &chargeSlip)
{
    QString sql = QStringLiteral(
        "SELECT S.RefNum, S.ItemID, COALESCE(M.ItemName, S.ItemID) AS ItemName, SUM(S.Quantity) AS Issued "
        "FROM INVENTORY.tbInvStockcard S LEFT JOIN INVENTORY.tbInvMaster M ON M.ItemID = S.ItemID "
        "WHERE S.IdNum = ? AND COALESCE(S.CreditMemoNum, '') = '' AND COALESCE(S.ReturnMark, '') <> 'C' AND ");
    // Items missing from the master have a null class, so COALESCE lists them among the medicines,
    // never among the supplies.
    sql += supplies ? QStringLiteral("M.ItemClass = ?") : QStringLiteral("COALESCE(M.ItemClass, '') <> ?");
    // The parameters follow the placeholders: the admission number, the supply class, then the
    // slip when one is given.
    QVariantList params{idNum.trimmed(), QLatin1String(kSupplyClass)};
    if (!chargeSlip.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND S.RefNum = ?");
        params << chargeSlip.trimmed();
    }
    // Rows are summed per slip and item, and a sum of zero or less is dropped; for example, +5 and
    // -5 on one slip disappear. Sorting is by slip, then by the third column, the item name.
    sql += QStringLiteral(" GROUP BY S.RefNum, S.ItemID, M.ItemName HAVING SUM(S.Quantity) > 0 ORDER BY S.RefNum, 3");
    const db::Recordset rs = c.Query(sql, params);
    QList<IssuedItem> items;
    for (const db::NamedRow r : rs.named())
        items.push_back({r["RefNum"].toString().trimmed(), r["ItemID"].toString().trimmed(), r["ItemName"].toString().trimmed(),
                         db::Quantity::fromVariant(r["Issued"])});
    return items;
}

} // namespace components
