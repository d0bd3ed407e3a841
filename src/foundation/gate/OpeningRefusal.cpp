/*
 * Turns refuseOpenForDischarged's answer into a warning box, or into an error notice when the read
 * throws. The chart and list variants only choose which admission is checked.
 */
#include "foundation/gate/OpeningRefusal.h"
#include "foundation/ErrorNotice.h"
#include "foundation/admission/AdmissionOpening.h"
#include "foundation/state/chart/CurrentChart.h"
#include "platform/ui/MessageBox.h"

bool refusedOpening(const Admission &held, Act act)
{
    std::optional<QString> refusal;
    try {
        refusal = refuseOpenForDischarged(held, act);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return true;
    }
    if (!refusal)
        return false;
    ui::MsgBox(*refusal, ui::Buttons::OK, ui::Icon::Warning, ui::kNotification);
    return true;
}

bool chartRefusesOpening(Act act)
{
    if (!gCurrentChart.isOpen())
        return false;
    return refusedOpening(gCurrentChart.admission, act);
}

bool listRefusesOpening(const QString &idNum, Act act)
{
    // Only the ID number is filled; every other field of the Admission stays default-constructed
    // for the check.
    Admission held;
    held.idNum = idNum.trimmed();
    return refusedOpening(held, act);
}
