#include "server/demo/DemoCounters.h"
#include "platform/db/Connection.h"

namespace server {

void seedDemoCounters(db::Connection &c)
{
    // Requests run up to RQ000205 (the laboratory forms) and R5021 (the reports); new
    // numbers keep four digits, so they still sort before the demo's longer ones.
    c.Execute(QStringLiteral("UPDATE STATION.tbNurseRequestCounter SET RequestNum = 6000"));
    // The laboratory's slips run up to LB0000315.
    c.Execute(QStringLiteral("UPDATE LABORATORY.tbLabChargeCounter SET RefNum = 500"));
}

} // namespace server
