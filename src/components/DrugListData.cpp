// The pick lists' reads, apart from their window.
#include "components/Drug.h"
#include "components/DrugList.h"
#include "platform/db/Connection.h"

namespace components {

QList<DrugListItem> ReadDrugListItems(db::Connection &c, const QString &text, const QString &scope)
{
    QString sql = QStringLiteral("SELECT ItemID, ItemName FROM INVENTORY.tbInvMaster WHERE ISNULL(Inactive, 0) = 0");
    QVariantList params;
    const QString where = scope.trimmed();
    if (where == QLatin1String(kMedicineClass) || where == QLatin1String(kSupplyClass)) {
        sql += QStringLiteral(" AND ItemClass = ?");
        params << where;
    } else if (!where.isEmpty()) {
        sql += QStringLiteral(" AND ItemID IN (SELECT H.ItemID FROM INVENTORY.tbInvOnHand H WHERE H.LocationID = ?)");
        params << where;
    }
    if (!text.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND ") + c.dialect().caselessPrefix(QStringLiteral("ItemName"));
        params << c.dialect().caselessPrefixPattern(text.trimmed());
    }
    const db::Recordset rs = c.Query(sql + QStringLiteral(" ORDER BY ItemName, ItemID"), params);
    QList<DrugListItem> out;
    for (const QVariantList &row : rs.rows())
        out.push_back({row[0].toString(), row[1].toString()});
    return out;
}

QList<DrugListItem> ReadGenericListItems(db::Connection &c, const QString &text)
{
    QString sql = QStringLiteral("SELECT M.ItemID, M.ItemName, G.GenericName FROM INVENTORY.tbInvGeneric G "
                                 "JOIN INVENTORY.tbInvMaster M ON M.GenericID = G.GenericID WHERE ISNULL(M.Inactive, 0) = 0");
    QVariantList params;
    if (!text.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND ") + c.dialect().caselessPrefix(QStringLiteral("G.GenericName"));
        params << c.dialect().caselessPrefixPattern(text.trimmed());
    }
    const db::Recordset rs = c.Query(sql + QStringLiteral(" ORDER BY G.GenericName, M.ItemName, M.ItemID"), params);
    QList<DrugListItem> out;
    for (const QVariantList &row : rs.rows())
        out.push_back({row[0].toString(), row[1].toString(), row[2].toString()});
    return out;
}

} // namespace components
