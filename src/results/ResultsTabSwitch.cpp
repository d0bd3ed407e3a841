/*
 * Runs a results sub-tab's loader on its first visit, tracked by one global flag per sub-tab.
 */
#include "results/ResultsTabSwitch.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"

#include <QTabWidget>

void tabSSTab2_Click(QTabWidget &tabs, const ResultsTabLoaders &loaders)
{
    bool *const flags[] = {nullptr,        &gLoadUltrasoundTab, &gLoadCTTab,        &gLoadLabTab,      &gLoadHeartTab,
                           &gLoadRehabTab, &gLoadNuclearTab,    &gLoadPulmonaryTab, &gLoadNeurologyTab};
    const int index = tabs.currentIndex();
    // Index 0 has a null flag and is never dereferenced, because this guard returns for any index
    // under 1 before reading `*flags[index]`.
    if (index < 1 || index > 8 || !*flags[index] || !loaders.byIndex[size_t(index)])
        return;
    try {
        loaders.byIndex[size_t(index)]();
        *flags[index] = false;
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}
