/*
 * F2 on a discharge form lets a nurse lift the PhilHealth 24-hour rule. AskOneDayOverride signs
 * the nurse in, logs the attempt, warns and asks; installDischargeKeys previews every key of the
 * form and keeps the caller's `overridden` flag, which lasts only until the next key. The flag is
 * captured by reference, so it must outlive the form's key handler.
 */
#include "discharge/OneDayOverride.h"
#include "discharge/DischargeData.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MessageBox.h"

bool AskOneDayOverride(const QString &idNum)
{
    // With the setting off, nothing is asked or logged.
    if (!gPHICOneDay)
        return false;
    bool signedIn = false;
    try {
        signedIn = ValidateUser();
        // The log row is written before the result is checked, so a failed sign-in is logged as
        // denied too.
        SaveOneDayOverrideLog(idNum, signedIn, gValidatedUserId, gStationCode);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return false;
    }
    if (!signedIn)
        return false;
    const QString text = QStringLiteral(
        "Using this feature will allow you to discharge PhilHealth or non-PhilHealth patients. \r\n"
        "PhilHealth requires that patients be confined for at least 24 hours in order to avail PhilHealth benefits.\r\n\r\n"
        "Please verify first from the patient if he/she has PhilHealth benefits before discharging.\r\n\r\n"
        "To proceed, click Yes. You will have to provide again your login information for verification.");
    return ui::MsgBox(text, ui::Buttons::YesNo, ui::Icon::Warning, QStringLiteral("Important Message"), 2) == ui::Answer::Yes;
}

void installDischargeKeys(QWidget *form, bool &overridden, std::function<QString()> idNum, std::function<void()> save)
{
    ui::Keys &keys = ui::Keys::of(form);
    keys.setPreview(true);
    // The form previews every key before its children see it.
    keys.onKeyDown([&overridden, idNum = std::move(idNum), save = std::move(save)](int &key, int) {
        // Cleared on each key, so an override set by F2 covers only the save that F2 itself runs.
        overridden = false;
        if (key != ui::KeyCode::F(2))
            return;
        // Zeroing the key keeps F2 from reaching the focused widget.
        key = 0;
        const QString id = idNum();
        // An empty admission number skips the question entirely.
        overridden = !id.isEmpty() && AskOneDayOverride(id);
        if (overridden)
            save();
    });
}
