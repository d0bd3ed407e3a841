/*
 * Writes three rows timed against `now`: the discharge notice of 126008 gets a GoodUpTo 45 minutes
 * back, a claim slip is dated 90 minutes back, and a print request for results is verified 30
 * minutes back.
 */
#include "server/demo/DemoPolls.h"
#include "platform/db/Connection.h"
#include "server/Rows.h"

namespace server {

void seedDemoPolls(db::Connection &c, const QDateTime &now)
{
    // An UPDATE, not an insert: the notice row for 126008 must already exist, or nothing changes.
    c.Execute(QStringLiteral("UPDATE STATION.tbNurseDischargeNotice SET GoodUpTo = ? WHERE IDNum = '126008'"),
              {now.addSecs(-45 * 60)});
    insertRow(c, "BILLING.tbBillClaimSlip", {{"ClaimSlipNo", "CS-000871"}, {"IDNum", "126008"}, {"SlipDate", now.addSecs(-5400)},
                                             {"Amount", 18450.75}});
    insertRow(c, "STATION.tbNurseResultsAutoPrint",
              {{"RequestNum", "LB-20451"}, {"IDNum", "126003"}, {"DepartmentCode", "LB"}, {"VerifiedDate", now.addSecs(-1800)}});
}

} // namespace server
