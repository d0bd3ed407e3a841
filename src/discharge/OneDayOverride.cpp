#include "discharge/OneDayOverride.h"
#include "discharge/DischargeData.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "platform/ui/MessageBox.h"

bool AskOneDayOverride(const QString &idNum)
{
    if (!gPHICOneDay)
        return false;
    bool signedIn = false;
    try {
        signedIn = ValidateUser();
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
