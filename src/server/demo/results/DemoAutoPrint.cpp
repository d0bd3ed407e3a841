/*
 * Writes verified laboratory results and the auto-print queue. One unprinted result is for 126003,
 * and two printed ones are for the ER visit 126201B, dated after a visit 90 minutes ago. The queue
 * holds five waiting entries whose VerifiedDate runs from 50 down to 30 minutes ago.
 */
#include "server/demo/results/DemoAutoPrint.h"
#include "platform/db/Connection.h"
#include "server/Rows.h"

namespace server {

void seedDemoAutoPrint(db::Connection &c, const QDateTime &now)
{
    // Printed 0 and Verified 1: verified 40 minutes ago and not yet printed.
    insertRow(c, "LABORATORY.tbLabResult",
              {{"RequestNum", "LB-20451"}, {"IDNum", "126003"}, {"LabExamID", "LB001"}, {"ResultDate", now.addSecs(-2400)},
               {"Result", "WBC 12.8"}, {"NormalValue", "9.0 - 30.0 x10^9/L"}, {"ChargeSlip", "CS-5301"}, {"Verified", 1},
               {"Printed", 0}});
    // the ER visit's results: the historical report spans both admissions
    const QDateTime visit = now.addSecs(-5400);
    // 600 seconds after the visit, i.e. 80 minutes before now; the next result comes at 75
    // minutes. Both are already printed and share slip CS-4901.
    insertRow(c, "LABORATORY.tbLabResult",
              {{"RequestNum", "LR-0901"}, {"IDNum", "126201B"}, {"LabExamID", "LB005"}, {"ResultDate", visit.addSecs(600)},
               {"Result", "13.1"}, {"NormalValue", "< 12 mg/dL"}, {"ChargeSlip", "CS-4901"}, {"Verified", 1}, {"Printed", 1}});
    insertRow(c, "LABORATORY.tbLabResult",
              {{"RequestNum", "LR-0902"}, {"IDNum", "126201B"}, {"LabExamID", "LB001"}, {"ResultDate", visit.addSecs(900)},
               {"Result", "WBC 15.0"}, {"NormalValue", "9.0 - 30.0 x10^9/L"}, {"ChargeSlip", "CS-4901"}, {"Verified", 1},
               {"Printed", 1}});

    struct Waiting {
        const char *request, *idNum, *department;
        int minutesAgo;
    };
    const Waiting waiting[] = {
        {"LR-1013", "126001", "LB", 50}, {"XR-0107", "126005", "XR", 45}, {"US-0033", "126005", "US", 40},
        {"CT-0009", "126005", "CT", 35}, {"XR-0111", "126005", "XR", 30}, // no result row
    };
    // Each entry is dated minutesAgo minutes before now, so the queue is ordered oldest first as
    // listed.
    for (const Waiting &w : waiting)
        insertRow(c, "STATION.tbNurseResultsAutoPrint",
                  {{"RequestNum", w.request}, {"IDNum", w.idNum}, {"DepartmentCode", w.department},
                   {"VerifiedDate", now.addSecs(-60 * w.minutesAgo)}});
}

} // namespace server
