/*
 * Repeats user validation until it succeeds, asking after each failure whether to go on; any
 * answer but Yes returns false.
 */
#include "records/SheetSignIn.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "platform/ui/MessageBox.h"

bool SignInToSaveSheet()
{
    while (!ValidateUser())
        if (ui::MsgBox(QStringLiteral("Selected transaction(s) will not be saved! \r\n"
                                      "Are you sure you want to save Discharge Instructions and Medications?"),
                       ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Confirmation"))
            != ui::Answer::Yes)
            return false;
    return true;
}
