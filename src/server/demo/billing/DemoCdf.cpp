#include "server/demo/billing/DemoCdf.h"
#include "platform/db/Connection.h"
#include "server/Rows.h"

namespace server {

void seedDemoCdf(db::Connection &c, const QDateTime &now)
{
    struct Line {
        const char *idNum, *slip, *dept, *item, *drCr, *lgrp;
        double amount;
    };
    // Posted by billing, not by the ward: the ward's lists of its own postings leave them out.
    const Line lines[] = {
        {"126001", "B0101", "Z1", "DISC", "", "", -500.0},  // a deduction stored negative
        {"126001", "B0102", "SS", "SS2", "", "", -200.0},   // senior discount
        {"126001", "B0103", "SS", "SS9", "", "", -80.0},    // not counted
        {"126001", "B0104", "CP", "CDF", "", "", 300.0},    // paid from the CDF
        {"126001", "B0105", "AD", "ADJ", "P", "", 150.0},   // unlisted code on the charge side
        {"126003", "B0301", "RM", "NICU", "", "", 6000.0},
        {"126003", "B0302", "LB", "LB001", "", "", 450.0},
        {"126003", "B0303", "Z2", "DISC", "", "", 600.0},   // a deduction stored positive
        {"126003", "B0304", "SS", "SS1", "", "", -120.0},
        {"126003", "B0305", "CP", "CDF", "", "", 1000.0},
        {"126003", "B0306", "AD", "ADJ", "", "D", -50.0},   // unlisted code, deduction group
        {"126006", "B0601", "RM", "NICU", "", "", 4500.0},
    };
    int hoursAgo = 40;
    for (const Line &l : lines)
        insertRow(c, "BILLING.tbBillDailyBill",
                  {{"IDNum", l.idNum}, {"RefNum", l.slip}, {"RevenueID", l.dept}, {"ItemID", l.item}, {"Quantity", 1}, {"Amount", l.amount},
                   {"TransDate", now.addSecs(-3600 * hoursAgo--)}, {"StationID", "BIL"}, {"DrCr", l.drCr}, {"LGRP", l.lgrp}});
    insertRow(c, "INVENTORY.tbInvStockcard",
              {{"IdNum", "126003"}, {"HospNum", "H100003"}, {"LocationID", "PH01"}, {"ItemID", "10001"}, {"RefNum", "B0307"},
               {"Quantity", 4}, {"Amount", 180.0}, {"RevenueID", "PH"}, {"UserID", "N001"}, {"TransDate", now.addSecs(-3600 * 10)},
               {"StationID", "PH"}});

    struct Cdf {
        const char *hospNum;
        double amount, utilized;
    };
    for (const Cdf &r : {Cdf{"H100001", 5000.0, 1000.0}, Cdf{"H100001", 2000.0, 0.0}, Cdf{"H100003", 10000.0, 0.0},
                         Cdf{"H100003", 2500.0, 500.0}, Cdf{"H100006", 3000.0, 3000.0}})
        insertRow(c, "BILLING.tbParsCDFTransaction",
                  {{"hospnum", r.hospNum}, {"Amount", r.amount}, {"Utilized", r.utilized}, {"TransDate", now.addDays(-5)}});
}

} // namespace server
