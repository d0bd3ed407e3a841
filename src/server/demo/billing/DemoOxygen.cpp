/*
 * Adds three oxygen services under section OX, each with one flat price copied into all eight rate
 * columns. It then writes PSI readings of item OX001 for three tanks, each row dated a whole
 * number of days back from now.
 */
#include "server/demo/billing/DemoOxygen.h"
#include "platform/db/Connection.h"
#include "server/Rows.h"

namespace server {

void seedDemoOxygen(db::Connection &c, const QDateTime &now)
{
    struct Item {
        const char *id, *name, *openClose;
        double rateA;
    };
    // IsOpenClose is 1 for the tank and the pipe, and 0 for the PSI item.
    const Item items[] = {{"OX001", "OXYGEN PSI", "0", 2.5}, {"OX002", "OXYGEN TANK", "1", 1500.0}, {"OX003", "OXYGEN PIPE-IN PER HOUR", "1", 50.0}};
    for (const Item &i : items)
        insertRow(c, "BUILD_FILE.tbCoOtherRevenue",
                  {{"OtherRevenueID", i.id}, {"OtherSectionID", "OX"}, {"SectionID", "NR"}, {"OtherRevenue", i.name},
                   {"RateA", i.rateA}, {"RateB", i.rateA}, {"RateC", i.rateA}, {"RateD", i.rateA}, {"RateE", i.rateA},
                   {"RateF", i.rateA}, {"RateG", i.rateA}, {"RateH", i.rateA}, {"IsOpenClose", i.openClose}});

    // Tank 100 was never read. 200 is used up, 300 continues at 120, 400 has a last
    // reading above its initial one.
    struct Reading {
        const char *tank;
        int daysAgo;
        double initial, last;
    };
    // Within a tank each initial reading repeats the previous row's last one, e.g. tank 300 goes
    // 2000 to 1500 to 800 to 120.
    const Reading readings[] = {{"200", 3, 2000, 900}, {"200", 1, 900, 0},  {"300", 4, 2000, 1500},
                                {"300", 2, 1500, 800}, {"300", 1, 800, 120}, {"400", 1, 300, 450}};
    for (const Reading &r : readings)
        insertRow(c, "INVENTORY.tbCSROxygen",
                  {{"ItemID", "OX001"}, {"TankNum", r.tank}, {"TransDate", now.addDays(-r.daysAgo)}, {"InitialR", r.initial},
                   {"LastR", r.last}});
}

} // namespace server
