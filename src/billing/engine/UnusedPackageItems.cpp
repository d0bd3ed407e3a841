/*
 * Writes each package item a posted slip left out through the admission's stored procedure.
 */
#include "billing/engine/UnusedPackageItems.h"
#include "platform/db/AdmissionLock.h"
#include "platform/db/Connection.h"

void SaveUnusedPackageItems(db::Connection &c, const db::AdmissionLock &lock, const QString &userId, const QString &slipNo,
                            const std::vector<UnusedPackageItem> &items)
{
    // One call per item, so an empty list writes nothing; the item fields and the lock's admission
    // number are trimmed, while userId and slipNo go as given.
    for (const UnusedPackageItem &i : items)
        c.Call(lock, QStringLiteral("STATION.sp_Save_PackageItems_Unused"),
               {lock.idNum().trimmed(), i.package.trimmed(), i.item.trimmed(), i.revenue.trimmed(), i.quantity.trimmed(), i.unitPrice.trimmed(),
                i.location.trimmed(), userId, slipNo});
}
