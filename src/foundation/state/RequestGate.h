#pragma once
// State of the request gate and the chart's buttons. Written by the gate
// (gate/RequestGate: gStatBypass) and the chart's buttons (chart/ChartActions: gDcrFromChart).

// True only while an entry window opened through the supervisor's STAT bypass is open.
extern bool gStatBypass;
// True when the discharge instruction sheet is opened from the chart (it then loads the
// chart's admission), False from the main window's notice button. Written by both openers.
extern bool gDcrFromChart;

void resetRequestGateState();
