#pragma once

// Fills the chart's slots of the request entry windows that have landed (ChartWindows.h).
void installRequestWindows();
