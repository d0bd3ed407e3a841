#pragma once
// State of the request gate and the chart's launchers. Written by the gate
// (gate/RequestGate: gStatBypass), the chart's buttons (chart/ChartActions: gDcrFromChart)
// and the charge launchers (chart/ChartLaunchers: gReportPrintAllowed).

// True only while an entry window opened through the supervisor's STAT bypass is open.
extern bool gStatBypass;
// Set by the chart's discharge-instruction button; the main window's alert clears it.
extern bool gDcrFromChart;
// The print permission handed to the report viewer of the charge windows.
extern bool gReportPrintAllowed;

void resetRequestGateState();
