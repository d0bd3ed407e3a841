#pragma once
// The load rule of the results tab's sub-tabs: each department's list loads once per
// opening of the chart, at the first visit of its sub-tab.
#include <array>
#include <functional>

class QTabWidget;

// The loader of each sub-tab by index, as the pages come (0, the X-ray list, loads when the
// View Results tab is entered, not here). An empty loader leaves its flag set.
struct ResultsTabLoaders {
    std::array<std::function<void()>, 9> byIndex;
};

// Runs for the sub-tab `tabs` now shows: when its load flag (gLoadUltrasoundTab ...
// gLoadNeurologyTab) is set, its loader, and the flag cleared once the loader returned. A
// failing loader is shown with the error notice; its flag stays set, so the next visit
// loads again.
void tabSSTab2_Click(QTabWidget &tabs, const ResultsTabLoaders &loaders);
