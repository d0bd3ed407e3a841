#pragma once
// Chart pages to reload the next time they are shown. The ward list sets them all when it
// opens a chart; each page clears its own once loaded.

extern bool gLoadVitalSignsTab;
extern bool gLoadXrayTab;
extern bool gLoadUltrasoundTab;
extern bool gLoadCTTab;
extern bool gLoadClinicalSummaryTab;
extern bool gLoadLabTab;
extern bool gLoadHeartTab;
extern bool gLoadRehabTab;
extern bool gLoadNuclearTab;
extern bool gLoadPulmonaryTab;
extern bool gLoadScheduleTab;
extern bool gLoadNeurologyTab;
void setAllChartReloadFlags(bool on);
