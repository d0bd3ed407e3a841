#include "chart/ChartWindows.h"
#include "billing/charges/entry/frmCharge.h"
#include "discharge/order/frmHBPS.h"
#include "foundation/OpenWindow.h"
#include "requests/hemodialysis/frmNotificationforHemodialysis.h"

namespace {

// The slots whose windows have landed.
ChartWindows landedWindows()
{
    ChartWindows w;
    w.frmNotificationforHemodialysis = ShowNotificationforHemodialysis;
    w.frmCharge = ShowPostCharges;
    w.frmHBPS = [](bool caseRate) {
        if (caseRate)
            tellWindowNotAvailable(); // the case-rate form has not landed
        else
            ShowHBPS();
    };
    return w;
}

} // namespace

ChartWindows &chartWindows()
{
    static ChartWindows windows = landedWindows();
    return windows;
}

void resetChartWindows()
{
    chartWindows() = landedWindows();
}
