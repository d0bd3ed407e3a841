/*
 * Looks up the page the tab widget now shows and runs that page's work. Pages 2, 5 and 7 first
 * check a right through refused. Pages 2, 3, 6 and 7 load through once, so a global flag stops
 * further loads after one load that returns. Pages 4 and 5 reload on every visit through every,
 * and pages 0 and 1 do nothing. A std::exception thrown by a check or a loader ends in one error
 * notice.
 */
#include "chart/tabs/ChartTabSwitch.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/users/RightCodes.h"
#include "foundation/users/UserRights.h"
#include "platform/ui/MessageBox.h"

#include <QTabWidget>

namespace {

// Returns true only when the right is missing, after the message box and the move to page 0; false
// leaves the shown page as it is.
bool refused(QTabWidget &tabs, const QString &right, const char *refusal)
{
    if (CheckUserRight(right))
        return false;
    ui::MsgBox(QLatin1String(refusal), ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Notification"));
    tabs.setCurrentIndex(0);
    return true;
}

// The flag is cleared only after loader returns, so a throw skips the clearing and the next visit
// loads again.
void once(bool &flag, const std::function<void()> &loader)
{
    if (!flag || !loader)
        return;
    loader();
    flag = false;
}

// No flag here: an empty loader is skipped and a set one runs on each call.
void every(const std::function<void()> &loader)
{
    if (loader)
        loader();
}

} // namespace

void tabSSTab1_Click(QTabWidget &tabs, const ChartTabLoaders &l)
{
    try {
        switch (tabs.currentIndex()) {
        case 2:
            // The right is checked before the flag, so a refused visit leaves gLoadXrayTab set for
            // a later visit by a nurse who holds the right.
            if (refused(tabs, rights::ViewResults, "Sorry, you don't have access right to View Results."))
                return;
            once(gLoadXrayTab, l.LoadXrayResults);
            break;
        case 3:
            once(gLoadVitalSignsTab, l.Get_VitalSigns);
            break;
        case 4:
            every(l.LoadNurseNotes);
            break;
        case 5:
            if (!refused(tabs, rights::UpdatePatientProfile, "Sorry, you don't have access right to Update Patient Profile."))
                every(l.LoadPatientProfile);
            break;
        case 6:
            once(gLoadClinicalSummaryTab, l.LoadClinicalSummary);
            break;
        case 7:
            if (!refused(tabs, rights::ScheduleOperation, "Sorry, you don't have access right to Schedule Operation."))
                once(gLoadScheduleTab, l.LoadOperatingRooms);
            break;
        default:
            break;
        }
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}
