#pragma once
// State of the request gate and the chart's buttons. Written by the gate
// (gate/RequestGate: gStatBypass) and the chart's buttons (chart/ChartActions: gDcrFromChart).

// True only while an entry window opened through the supervisor's STAT bypass is open.
extern bool gStatBypass;
// Set by the chart's discharge-instruction button; the main window's alert clears it.
extern bool gDcrFromChart;

void resetRequestGateState();
