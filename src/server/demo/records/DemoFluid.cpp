/*
 * Creates two ward stock locations, gives each an on-hand quantity for every master item of its
 * item class, and writes yesterday's fluid balance for baby 126001 shift by shift.
 */
#include "server/demo/records/DemoFluid.h"
#include "platform/db/Connection.h"
#include "server/Rows.h"

namespace server {

void seedDemoFluid(db::Connection &c, const QDateTime &now)
{
    // A stock location; itemClass selects which master items get stock there.
    struct Ward {
        const char *location, *name, *itemClass;
    };
    for (const Ward &w : {Ward{"NICM", "NICU MEDICINES", "20"}, Ward{"NICS", "NICU SUPPLIES", "21"}}) {
        insertRow(c, "INVENTORY.tbInvLocation", {{"LocationID", w.location}, {"Location", w.name}, {"InventoryType", "W"}});
        // The quantity on hand is the length of the item name, so every item with a name gets some
        // stock; a 10-character name gives 10.00.
        c.Execute(QStringLiteral("INSERT INTO INVENTORY.tbInvOnHand (LocationID, ItemID, OnHand) "
                                 "SELECT ?, ItemID, CAST(LENGTH(ItemName) AS NUMERIC(12,2)) FROM INVENTORY.tbInvMaster WHERE ItemClass = ?"),
                  {QLatin1String(w.location), QLatin1String(w.itemClass)});
    }
    const QDate yesterday = now.date().addDays(-1);
    // The columns are shift, oral, parenteral, input total, urine, drainage, others and output
    // total. Each total is the sum of its row, e.g. 30 + 45 = 75. Shift 3 is the day's sum of
    // shifts 0 to 2: 85 = 30 + 30 + 25, and 116 = 42 + 35 + 39.
    const char *const shifts[][8] = {{"0", "30", "45", "75", "40", "0", "2", "42"},
                                     {"1", "30", "45", "75", "35", "0", "0", "35"},
                                     {"2", "25", "45", "70", "38", "0", "1", "39"},
                                     {"3", "85", "135", "220", "113", "0", "3", "116"}};
    // Every row is dated yesterday and stamped as entered 12 hours ago.
    for (const auto &s : shifts)
        insertRow(c, "STATION.tbNurseFluid",
                  {{"IDNum", "126001"}, {"DateEntered", yesterday}, {"Shift", s[0]}, {"Oral", s[1]}, {"Parenteral", s[2]},
                   {"InputTotal", s[3]}, {"Urine", s[4]}, {"Drainage", s[5]}, {"Others", s[6]}, {"OutputTotal", s[7]},
                   {"NurseID", "N001"}, {"Transdate", now.addSecs(-12 * 3600)}, {"Hostname", "NICU-WS1"}});
}

} // namespace server
