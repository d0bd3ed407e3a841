#pragma once
// The chart's page switch: the rights that guard pages 2, 5 and 7, and the loaders that run
// when a page is selected.
#include <functional>

class QTabWidget;

// What each page loads when selected; a page's loader comes with the page. Loaders guarded
// by a one-time flag run while the flag is set and clear it after they returned; an empty
// loader leaves its flag set, so the page loads at its first visit once it is there.
struct ChartTabLoaders {
    std::function<void()> LoadXrayResults;     // page 2, gLoadXrayTab
    std::function<void()> Get_VitalSigns;      // page 3, gLoadVitalSignsTab
    std::function<void()> LoadNurseNotes;      // page 4, every visit
    std::function<void()> LoadPatientProfile;  // page 5, every visit
    std::function<void()> LoadClinicalSummary; // page 6, gLoadClinicalSummaryTab
    std::function<void()> LoadOperatingRooms;  // page 7, gLoadScheduleTab; ResetScheduleEntry included
};

// Runs for the page `tabs` now shows. A page whose right the nurse lacks is refused with its
// message and page 0 is shown instead (its flag untouched). A failing loader shows the error notice once; its flag stays set.
void tabSSTab1_Click(QTabWidget &tabs, const ChartTabLoaders &loaders);
