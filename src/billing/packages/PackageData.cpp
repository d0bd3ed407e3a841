#include "billing/packages/PackageData.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Numeric.h"
#include "platform/ui/GridColumns.h"

#include <cmath>

namespace {

// The ward type the picker's packages are offered to: the nursery and NICU.
constexpr int kNurseryPackages = 5;

} // namespace

db::Recordset ReadAdmPackages()
{
    return SharedConnection().Call(QStringLiteral("STATION.sp_Get_AdmPackages"), {kNurseryPackages});
}

db::Recordset ReadPackageItems(const QString &packageCode)
{
    return SharedConnection().Call(QStringLiteral("STATION.sp_Get_ADMPackage_Items"), {packageCode.trimmed(), kNurseryPackages});
}

qint32 GetOnHand(const QString &locationId, const QString &itemCode)
{
    const db::Recordset rs = SharedConnection().Call(QStringLiteral("INVENTORY.Drug_Invent"), {locationId, itemCode});
    if (rs.IsEOF())
        return 0;
    const QVariant onHand = rs["OnHand"].value();
    bool ok = false;
    const double value = onHand.toDouble(&ok);
    if (onHand.isNull() || !ok)
        throw db::DbError(db::DbError::Conversion, QStringLiteral("The stock of %1 at %2 is not known.").arg(itemCode.trimmed(), locationId.trimmed()));
    return db::toInt32(value);
}

QString PackageUnitPrice(const QString &amount, const QString &quantity)
{
    const double q = db::val(quantity);
    if (q == 0)
        return {};
    // 15 significant digits, then written out without an exponent
    const double price = QString::number(db::val(amount) / q, 'g', 15).toDouble();
    QString text = QString::number(price, 'f', std::max(0, 14 - int(std::floor(std::log10(std::fabs(price == 0 ? 1 : price))))));
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    return text;
}

const ui::ColumnTable &ExcludedPackageItemColumns()
{
    static const ui::ColumnTable table{
        {"Selector", QString(), 0, {}},           {"Item", QStringLiteral("Code"), 600, Qt::AlignLeft},
        {"Revenue", QStringLiteral("Revenue"), 800, Qt::AlignLeft}, {"Description", QStringLiteral("Description"), 3500, Qt::AlignLeft},
        {"Quantity", QStringLiteral("Qty"), 400, Qt::AlignLeft},    {"UnitPrice", QStringLiteral("Unit Price"), 800, Qt::AlignLeft},
        {"Location", QStringLiteral("Location"), 800, Qt::AlignLeft}, {"Package", QStringLiteral("Package"), 800, Qt::AlignLeft},
    };
    return table;
}

void SaveUnusedPackageItems(db::Connection &c, const QString &idNum, const QString &userId, const QString &slipNo,
                            const std::vector<UnusedPackageItem> &items)
{
    for (const UnusedPackageItem &i : items)
        c.Call(QStringLiteral("STATION.sp_Save_PackageItems_Unused"),
               {idNum.trimmed(), i.package.trimmed(), i.item.trimmed(), i.revenue.trimmed(), i.quantity.trimmed(), i.unitPrice.trimmed(),
                i.location.trimmed(), userId, slipNo});
}
