/*
 * Writes one bill line at 850.00 under slip LB0000315, two minutes after the six-hour-old blood
 * culture request of DemoLabForms.
 */
#include "server/demo/requests/DemoPostedLabExams.h"
#include "platform/db/Connection.h"
#include "server/Rows.h"

namespace server {

void seedDemoPostedLabExams(db::Connection &c, const QDateTime &now)
{
    insertRow(c, "BILLING.tbBillDailyBill",
              {{"IDNum", "126001"}, {"RefNum", "LB0000315"}, {"RevenueID", "LB"}, {"ItemID", "LB003"}, {"Quantity", 1},
               {"Amount", 850.0}, {"TransDate", now.addSecs(-6 * 3600 + 120)}});
}

} // namespace server
