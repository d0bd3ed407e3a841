#include "chart/ChartWindows.h"

ChartWindows &chartWindows()
{
    static ChartWindows windows;
    return windows;
}

void resetChartWindows()
{
    chartWindows() = ChartWindows();
}
