/*
 * Runs an entry window's save steps in a fixed order and turns each throw into an error notice, so
 * the window only supplies the steps.
 */
#include "billing/engine/EntrySave.h"
#include "billing/AdmissionNotice.h"
#include "foundation/ErrorNotice.h"
#include "foundation/ServerClock.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "platform/ui/MessageBox.h"

#include <QPushButton>

void RunEntrySave(const EntrySaveSteps &steps)
{
    if (steps.button && !steps.button->isEnabled())
        return; // a save is running
    try {
        if (!steps.check())
            return;
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return;
    }
    if (!steps.verify())
        return;
    // Each refused or abandoned sign-in asks again; No leaves the save with nothing written and
    // the button untouched.
    while (!ValidateUser())
        if (!ui::Ask(steps.signInAgain, ui::Icon::Information, steps.signInTitle.isEmpty() ? ui::kConfirmation : steps.signInTitle))
            return;

    if (steps.button)
        steps.button->setEnabled(false);
    try {
        // The server's date is read first so the write stamps the lines with it.
        GetServerDate();
        steps.write();
    } catch (const std::exception &e) {
        // rolled back whole: the lines stay in the grid for another save
        if (steps.button)
            steps.button->setEnabled(true);
        // The window's own words for the failure come first; if even they throw, that error is
        // shown instead of the write's.
        try {
            if (steps.refused && steps.refused(e))
                return;
        } catch (const std::exception &again) {
            ShowErrorNotice(again);
            return;
        }
        ShowErrorNotice(e);
        return;
    }
    // The grid is emptied before the button comes back, so a quick click cannot save the same
    // lines again.
    steps.reset();
    if (steps.button)
        steps.button->setEnabled(true);
    try {
        if (steps.tell)
            steps.tell();
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}

bool TellUnfollowedChange(const AdmissionChange &change, const std::optional<Admission> &now, const QString &nothing)
{
    if (AdmissionFollowable(change, now))
        return false;
    ui::Notify(AdmissionChangeNotice(change, nothing, false), ui::Icon::Warning);
    return true;
}
