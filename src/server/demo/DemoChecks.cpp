/*
 * Writes the demo rows that the patient checks and look-ups read: two stock locations, a switch
 * row, six revenue codes each with three receivable codes at station NIC, an admission package,
 * and a room transfer request, two discharge notices and a clearance for demo patients. Every time
 * is an offset back from `now`, so the rows stay recent whatever day the demo is built.
 */
#include "server/demo/DemoChecks.h"
#include "platform/db/Connection.h"
#include "server/Rows.h"

namespace server {

void seedDemoChecks(db::Connection &c, const QDateTime &now)
{
    insertRow(c, "INVENTORY.tbInvLocation", {{"LocationID", "PH01"}, {"Location", "MAIN PHARMACY"}, {"InventoryType", "P"}});
    insertRow(c, "INVENTORY.tbInvLocation", {{"LocationID", "CS01"}, {"Location", "CENTRAL SUPPLY ROOM"}, {"InventoryType", "C"}});
    insertRow(c, "INVENTORY.tbInvSwitch", {{"IDKey", "89"}, {"KeyValue", 0}});

    struct Revenue {
        const char *id, *name, *location, *drcr, *stockCard;
    };
    const Revenue revenues[] = {
        {"PH", "MAIN PHARMACY", "PH01", "D", "PH"},
        {"CS", "CENTRAL SUPPLY ROOM", "CS01", "D", "CS"},
        {"LB", "LABORATORY", "", "D", ""},
        {"XR", "X-RAY", "", "D", ""},
        {"NU", "NURSING SERVICES", "", "D", ""},
        {"DR", "DOCTORS FEES", "", "P", ""},
    };
    for (const Revenue &r : revenues) {
        // `*r.location` tests the first character, so an empty location means none: PH is written
        // with PH01, stock card PH and NURActive "Y", while LB is written with NULL in both
        // columns and "N".
        insertRow(c, "BUILD_FILE.tbCoRevenueCode",
                  {{"RevenueID", r.id}, {"ItemName", r.name}, {"LocationID", *r.location ? QVariant(r.location) : QVariant()},
                   {"DRCR", r.drcr}, {"StockCardRevenueID", *r.stockCard ? QVariant(r.stockCard) : QVariant()},
                   {"RecordStatus", "A"}, {"NURActive", *r.location ? "Y" : "N"}});
        // One receivable code per mode 1 to 3 at station NIC, named from the revenue and the mode:
        // PH with mode 2 gives AR-PH-2. The six revenues give 18 rows.
        for (const char *mode : {"1", "2", "3"})
            insertRow(c, "BUILD_FILE.tbCoARCode", {{"RevenueID", r.id}, {"StationID", "NIC"}, {"Mode", mode},
                                                   {"ARCode", QStringLiteral("AR-%1-%2").arg(QLatin1String(r.id), QLatin1String(mode))}});
    }
    insertRow(c, "BUILD_FILE.tbCoAdmPackage", {{"PackageID", "PKG01"}, {"Package", "NEWBORN CARE PACKAGE"}});

    // 126005 waits for a transfer to a private room; 126008 and 126014 have discharge orders.
    insertRow(c, "STATION.tbRoomTransferRequest",
              {{"IDNum", "126005"}, {"RoomID", "NICU-13"}, {"RoomRate", 3800.0}, {"TransferDate", now.addSecs(-3600)},
               {"RequestBy", "N001"}, {"RecordStatus", "P"}});
    // The two notices differ in RecordStatus ("P" and "F") and in time: 10800 s is three hours
    // before now, and 9000 s is two and a half hours.
    insertRow(c, "STATION.tbNurseDischargeNotice", {{"IDNum", "126008"}, {"RecordStatus", "P"}, {"NoticeDate", now.addSecs(-10800)}});
    insertRow(c, "STATION.tbNurseDischargeNotice", {{"IDNum", "126014"}, {"RecordStatus", "F"}, {"NoticeDate", now.addSecs(-9000)}});
    // The clearance is dated two hours ago, one hour after 126008's notice.
    insertRow(c, "STATION.tbNurseClearance", {{"IDNum", "126008"}, {"DepartmentCode", "PH"}, {"ClearDate", now.addSecs(-7200)}});
}

} // namespace server
