/*
 * Defines the twelve chart-page reload flags, all false at start; one call sets or clears them
 * together.
 */
#include "foundation/state/ChartReload.h"

bool gLoadVitalSignsTab = false;
bool gLoadXrayTab = false;
bool gLoadUltrasoundTab = false;
bool gLoadCTTab = false;
bool gLoadClinicalSummaryTab = false;
bool gLoadLabTab = false;
bool gLoadHeartTab = false;
bool gLoadRehabTab = false;
bool gLoadNuclearTab = false;
bool gLoadPulmonaryTab = false;
bool gLoadScheduleTab = false;
bool gLoadNeurologyTab = false;

void setAllChartReloadFlags(bool on)
{
    // A flag left out of this list would keep its value whenever the others are set or cleared.
    for (bool *f : {&gLoadVitalSignsTab, &gLoadXrayTab, &gLoadUltrasoundTab, &gLoadCTTab, &gLoadClinicalSummaryTab,
                    &gLoadLabTab, &gLoadHeartTab, &gLoadRehabTab, &gLoadNuclearTab, &gLoadPulmonaryTab,
                    &gLoadScheduleTab, &gLoadNeurologyTab})
        *f = on;
}
