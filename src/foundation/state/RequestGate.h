#pragma once
// State of the request gate, the chart's buttons and the request windows. Written by the gate
// (gate/RequestGate: gStatBypass), the chart's buttons (chart/ChartActions: gDcrFromChart) and
// the pharmacy entry with route (requests/pharmacy/frmPHEntrywithRouting: gRouteDescriptionLocked).

// True only while an entry window opened through the supervisor's STAT bypass is open.
extern bool gStatBypass;
// True when the discharge instruction sheet is opened from the chart (it then loads the
// chart's admission), False from the main window's notice button. Written by both openers.
extern bool gDcrFromChart;

// True from the first item code confirmed in the pharmacy entry with route until the program
// ends: every later opening of that window keeps its description column locked.
extern bool gRouteDescriptionLocked;

void resetRequestGateState();
