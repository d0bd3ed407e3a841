#include "billing/engine/EntryRevoke.h"
#include "foundation/ErrorNotice.h"
#include "foundation/state/Settings.h"
#include "foundation/state/answers/SignInAnswers.h"
#include "foundation/users/RightCodes.h"
#include "foundation/users/UserRights.h"
#include "foundation/users/frmSupervisorAccessCode.h"
#include "platform/ui/MessageBox.h"

bool RunRevoke(const RevokeSteps &steps)
{
    try {
        if (steps.check && !steps.check())
            return false;
        if (!ConfirmRevoke(steps.subject))
            return false;
        if (!SignInToRevoke(steps.subject, steps.signInAgain, steps.remarksLimit))
            return false;
        const RevokeSigner signer{gValidatedUserId, gValidationRemarks.trimmed()};
        // the right is the signer's: a colleague who holds it may sign for the nurse
        if (!CheckUserRight(rights::RevokeCharges, signer.userId, steps.rightLevel)) {
            ui::Notify(steps.noRight);
            return false;
        }
        if (steps.authorize && !steps.authorize(signer))
            return false;
        if (steps.supervisorAgain) {
            if (gIsAllowSupervisorCodeForCancellationOfCharges) {
                while (!SupervisorSignIn())
                    if (!ui::Ask(*steps.supervisorAgain, ui::Icon::Information))
                        return false;
            } else {
                gSupervisorId.clear();
            }
        }
        steps.write(signer);
        // another station may have come first since the list was read: the write said so
        steps.reload();
        steps.tell();
        return true;
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return false;
    }
}
