#include "chart/ChartWindows.h"
#include "billing/charges/entry/frmCharge.h"
#include "discharge/frmDischargeMenu.h"
#include "requests/hemodialysis/frmNotificationforHemodialysis.h"

namespace {

// The slots whose windows have landed.
ChartWindows landedWindows()
{
    ChartWindows w;
    w.frmNotificationforHemodialysis = ShowNotificationforHemodialysis;
    w.frmCharge = ShowPostCharges;
    w.frmDischargeMenu = ShowDischargeMenu;
    w.frmDischargeMenuAt = ShowDischargeMenuAt;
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
