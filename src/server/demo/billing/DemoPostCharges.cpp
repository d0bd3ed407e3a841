/*
 * Sets up oxygen posting at station NIC and fills admission 126001 with posted charges. It adds a
 * department row for OX, a setup field naming OX002 as the tank item and a hospital-wide
 * open/close tank flag. It then writes six bill lines, one stock card issue and two tank records
 * tied to slips 0991 and 0993. All times are whole hours back from now, from 50 hours ago down to
 * 3.
 */
#include "server/demo/billing/DemoPostCharges.h"
#include "platform/db/Connection.h"
#include "server/Rows.h"

namespace server {

void seedDemoPostCharges(db::Connection &c, const QDateTime &now)
{
    insertRow(c, "BUILD_FILE.tbCoRevenueCode",
              {{"RevenueID", "OX"}, {"ItemName", "OXYGEN"}, {"DRCR", "D"}, {"RecordStatus", "A"}, {"NURActive", "N"}});
    insertRow(c, "STATION.tbNurseSetup", {{"Field", "NICUOXTankItemCode"}, {"value", "OX002"}, {"status", "1"}});
    // The update has no WHERE clause, so every hospital info row gets the flag.
    c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET isallowopenclosetank = 1"));
    // NU01 is inserted only if no row with that id exists yet, and an existing one is left
    // unchanged.
    if (c.Query(QStringLiteral("SELECT 1 FROM BUILD_FILE.tbCoOtherRevenue WHERE OtherRevenueID = 'NU01'")).IsEOF())
        insertRow(c, "BUILD_FILE.tbCoOtherRevenue",
                  {{"OtherRevenueID", "NU01"}, {"OtherSectionID", "NU"}, {"SectionID", "NU"}, {"OtherRevenue", "NURSING CARE"}, {"RateA", 350.0}});

    struct Line {
        const char *slip, *dept, *item, *user;
        double quantity, amount;
        int hoursAgo;
    };
    // Amount is the line total: 40 PSI of OX001 at 2.5 gives 100. Slip 0994 is a zero-amount tank
    // line by AUTO, and 0995 reverses the nursing care of 0990 with negative quantity and amount.
    const Line lines[] = {
        {"0990", "NU", "NU01", "N001", 1, 350.0, 50},  {"0991", "OX", "OX002", "N001", 1, 1500.0, 48},
        {"0992", "OX", "OX001", "N002", 40, 100.0, 30}, {"0993", "OX", "OX002", "N002", 1, 1500.0, 20},
        {"0994", "OX", "OX002", "AUTO", 1, 0.0, 12},   {"0995", "NU", "NU01", "N001", -1, -350.0, 6},
    };
    for (const Line &l : lines)
        insertRow(c, "BILLING.tbBillDailyBill",
                  {{"IDNum", "126001"}, {"RefNum", l.slip}, {"RevenueID", l.dept}, {"ItemID", l.item}, {"Quantity", l.quantity},
                   {"Amount", l.amount}, {"TransDate", now.addSecs(-3600 * l.hoursAgo)}, {"StationID", "NIC"}, {"UserID", l.user}});
    // Two units of item 10001 for 90 in total, on slip 0996, right after the bill slips.
    insertRow(c, "INVENTORY.tbInvStockcard",
              {{"IdNum", "126001"}, {"HospNum", "H100001"}, {"LocationID", "PH01"}, {"ItemID", "10001"}, {"RefNum", "0996"},
               {"Quantity", 2}, {"Amount", 90.0}, {"RevenueID", "PH"}, {"UserID", "N001"}, {"DosageID", ""},
               {"TransDate", now.addSecs(-3600 * 3)}, {"StationID", "NIC"}});

    // The tank of slip 0991 was closed the next morning; the one of 0993 is still open.
    insertRow(c, "STATION.tbOpenClosetank",
              {{"StationID", "NIC"}, {"HospNum", "H100001"}, {"IDNum", "126001"}, {"ItemID", "OX002"}, {"Refnum", "0991"},
               {"Status", 0}, {"Quantity", 1}, {"Amount", 1500.0}, {"openingtime", now.addSecs(-3600 * 48)}, {"OpenBy", "N001"},
               {"ClosingTime", now.addSecs(-3600 * 30)}, {"CloseBy", "N002"}});
    // Status 1 with no closing time marks the open tank; the closed one above has Status 0 and was
    // closed 18 hours after opening.
    insertRow(c, "STATION.tbOpenClosetank",
              {{"StationID", "NIC"}, {"HospNum", "H100001"}, {"IDNum", "126001"}, {"ItemID", "OX002"}, {"Refnum", "0993"},
               {"Status", 1}, {"Quantity", 1}, {"Amount", 1500.0}, {"openingtime", now.addSecs(-3600 * 20)}, {"OpenBy", "N002"}});
}

} // namespace server
