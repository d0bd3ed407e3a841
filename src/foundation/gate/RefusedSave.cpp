/*
 * Tells the nurse why a save failed. Refusals FollowRefusal recognises are shown as a message box.
 * When a refusal was followed and concerns the chart's own baby, the chart's admission, room and
 * header are refreshed first. Anything else goes to the error notice.
 */
#include "foundation/gate/RefusedSave.h"
#include "foundation/ChartHooks.h"
#include "foundation/ErrorNotice.h"
#include "foundation/admission/FollowedAdmission.h"
#include "foundation/state/chart/CurrentChart.h"
#include "platform/ui/MessageBox.h"

bool TellFailedSave(const std::exception &error, Admission &held)
{
    // The ID is taken before FollowRefusal, which can replace `held`, so the chart comparison uses
    // the baby the save was made for.
    const QString baby = held.idNum.trimmed();
    const FollowedRefusal f = FollowRefusal(error, held);
    if (!f.refused) {
        ShowErrorNotice(error);
        return false;
    }
    // the chart's pages and the windows it opens next hold her as she is now too
    if (f.followed && gCurrentChart.admission.idNum.trimmed() == baby) {
        gCurrentChart.admission = held;
        gCurrentChart.room = held.room;
        chartHooks().reloadHeader();
    }
    // A followed refusal (admission changed) warns; one that was not followed only informs.
    ui::MsgBox(f.words, ui::Buttons::OK, f.followed ? ui::Icon::Warning : ui::Icon::Information, QStringLiteral("Notification"));
    return f.followed;
}
