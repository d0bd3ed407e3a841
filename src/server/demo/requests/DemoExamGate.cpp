/*
 * Adds endoscopy cash-basis rows: CashBasis 1 for 126012 and a null CashBasis for 126015.
 */
#include "server/demo/requests/DemoExamGate.h"
#include "platform/db/Connection.h"
#include "server/Rows.h"

namespace server {

void seedDemoExamGate(db::Connection &c)
{
    insertRow(c, "STATION.tbNurseOtherDeptCashBasis", {{"IDNum", "126012"}, {"RevenueID", "EN"}, {"CashBasis", 1}});
    insertRow(c, "STATION.tbNurseOtherDeptCashBasis", {{"IDNum", "126015"}, {"RevenueID", "EN"}, {"CashBasis", QVariant()}});
}

} // namespace server
