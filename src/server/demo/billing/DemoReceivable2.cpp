/*
 * Reads the revenue departments already present and gives each two AR codes, one per station and
 * mode. It then sets out-patient selling prices on four stock items.
 */
#include "server/demo/billing/DemoReceivable2.h"
#include "platform/db/Connection.h"
#include "server/Rows.h"

namespace server {

void seedDemoReceivableLookUps(db::Connection &c)
{
    // The department list is read fully before inserting, so only departments present when this
    // runs get codes.
    const db::Recordset departments = c.Query(QStringLiteral("SELECT RevenueID FROM BUILD_FILE.tbCoRevenueCode ORDER BY RevenueID"));
    QStringList codes;
    for (const auto &row : departments.rows())
        codes << row[0].toString();
    // Codes follow AR-department-station-mode, e.g. department NR at ICU gives AR-NR-ICU-2.
    for (const QString &id : codes)
        for (const auto &[station, mode] : {std::pair{"ICU", "2"}, std::pair{"ERM", "1"}})
            insertRow(c, "BUILD_FILE.tbCoARCode", {{"RevenueID", id}, {"StationID", station}, {"Mode", mode},
                                                   {"ARCode", QStringLiteral("AR-%1-%2-%3").arg(id, QLatin1String(station), QLatin1String(mode))}});
    struct Price {
        const char *id, *price;
    };
    // Prices are passed as text and cast to NUMERIC(12,2) in SQL, so a value such as 144.90 is
    // stored exactly rather than through a binary double.
    for (const Price &p : {Price{"10001", "54.00"}, Price{"10002", "46.20"}, Price{"10005", "144.90"}, Price{"20003", "14.40"}})
        c.Execute(QStringLiteral("UPDATE INVENTORY.tbInvMaster SET SellingPriceOut = CAST(? AS NUMERIC(12,2)) WHERE ItemID = ?"),
                  {QLatin1String(p.price), QLatin1String(p.id)});
}

} // namespace server
