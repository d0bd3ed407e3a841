/*
 * Defines the chart slot and gDcrFromChart, and returns both to their default state.
 */
#include "foundation/state/CurrentChart.h"

CurrentChart gCurrentChart;
bool gDcrFromChart = false;

void resetCurrentChart()
{
    gCurrentChart = CurrentChart();
    gDcrFromChart = false;
}
