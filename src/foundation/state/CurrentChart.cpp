#include "foundation/state/CurrentChart.h"

CurrentChart gCurrentChart;

void resetCurrentChart()
{
    gCurrentChart = CurrentChart();
}
