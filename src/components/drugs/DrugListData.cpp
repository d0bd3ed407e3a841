// The pick lists' reads, apart from their window.
#include "components/drugs/Drug.h"
#include "components/drugs/DrugListData.h"
#include "platform/db/Connection.h"

namespace components {

namespace {

// The condition narrowing the items `M` to `scope` (see ReadDrugListItems); "" for none.
QString scopeCondition(const QString &scope, QVariantList &params)
{
    const QString where = scope.trimmed();
    if (where.isEmpty())
        return {};
    params << where;
    if (where == QLatin1String(kMedicineClass) || where == QLatin1String(kSupplyClass))
        return QStringLiteral(" AND M.ItemClass = ?");
    return QStringLiteral(" AND M.ItemID IN (SELECT H.ItemID FROM INVENTORY.tbInvOnHand H WHERE H.LocationID = ?)");
}

} // namespace

QList<DrugListItem> ReadDrugListItems(db::Connection &c, const QString &text, const QString &scope)
{
    QVariantList params;
    QString sql = QStringLiteral("SELECT M.ItemID, M.ItemName FROM INVENTORY.tbInvMaster M WHERE ISNULL(M.Inactive, 0) = 0")
                  + scopeCondition(scope, params);
    if (!text.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND ") + c.dialect().caselessPrefix(QStringLiteral("M.ItemName"));
        params << c.dialect().caselessPrefixPattern(text.trimmed());
    }
    const db::Recordset rs = c.Query(sql + QStringLiteral(" ORDER BY M.ItemName, M.ItemID"), params);
    QList<DrugListItem> out;
    for (const db::NamedRow row : rs.named())
        out.push_back({row["ItemID"].toString(), row["ItemName"].toString()});
    return out;
}

QList<DrugListItem> ReadGenericListItems(db::Connection &c, const QString &text, const QString &scope)
{
    // an item without a generic stands under its own name, so that it can be requested too
    QVariantList params;
    QString sql = QStringLiteral("SELECT M.ItemID, M.ItemName, G.GenericName FROM INVENTORY.tbInvMaster M "
                                 "LEFT JOIN INVENTORY.tbInvGeneric G ON G.GenericID = M.GenericID "
                                 "WHERE ISNULL(M.Inactive, 0) = 0")
                  + scopeCondition(scope, params);
    if (!text.trimmed().isEmpty()) {
        const QString pattern = c.dialect().caselessPrefixPattern(text.trimmed());
        sql += QStringLiteral(" AND (") + c.dialect().caselessPrefix(QStringLiteral("G.GenericName"))
               + QStringLiteral(" OR (G.GenericName IS NULL AND ") + c.dialect().caselessPrefix(QStringLiteral("M.ItemName"))
               + QStringLiteral("))");
        params << pattern << pattern;
    }
    const db::Recordset rs =
        c.Query(sql + QStringLiteral(" ORDER BY COALESCE(G.GenericName, M.ItemName), M.ItemName, M.ItemID"), params);
    QList<DrugListItem> out;
    for (const db::NamedRow row : rs.named())
        out.push_back({row["ItemID"].toString(), row["ItemName"].toString(), row["GenericName"].toString()});
    return out;
}

} // namespace components
