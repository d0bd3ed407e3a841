#pragma once

// Fills the chart's slots of the request entry windows (ChartWindows.h).
void installRequestWindows();
