/*
 * Holds the single shared set of chart slots; clearing replaces every slot with an empty one.
 */
#include "foundation/ChartHooks.h"

ChartHooks &chartHooks()
{
    static ChartHooks hooks;
    return hooks;
}

void clearChartHooks()
{
    chartHooks() = ChartHooks();
}
