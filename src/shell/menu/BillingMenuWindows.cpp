/*
 * Fills the window-opener slots for the claim bill slip, the charge slip setting and the
 * receivable window. The first two open as modal dialogs built fresh on each call. The receivable
 * window is one lasting instance, hosted through the main window's showChild hook when one is
 * installed and shown on its own otherwise.
 */
#include "shell/menu/BillingMenuWindows.h"
#include "billing/receivable/frmRecievable.h"
#include "billing/slips/frmChargeSlipVerification.h"
#include "billing/slips/frmClaimBillSLip.h"
#include "foundation/MainWindowHooks.h"
#include "shell/mdiOrMenu.h"
#include "shell/WindowOpeners.h"

#include <QAction>
#include <QLineEdit>

namespace {

void showReceivable()
{
    // Taken before instance(), so the menu switch and Form_Load run only on the first opening. A
    // failed load unloads the instance, so the next opening tries again from scratch.
    const bool fresh = !frmRecievable::isLoaded();
    frmRecievable &f = frmRecievable::instance();
    if (fresh) {
        f.setMenuSwitch([](const char *item, bool on) {
            if (mdiOrMenu *main = mdiOrMenu::current())
                if (QAction *a = main->menuItem(QLatin1String(item)))
                    a->setEnabled(on);
        });
        if (!f.Form_Load()) {
            frmRecievable::unload();
            return;
        }
    }
    if (mainWindowHooks().showChild)
        mainWindowHooks().showChild(&f);
    else
        f.show();
    f.txtEntry->setFocus();
}

} // namespace

void installBillingMenuWindows()
{
    windowOpeners().claimBillSlip = [] { frmClaimBillSLip().exec(); };
    windowOpeners().chargeSlipSetting = [] { frmChargeSlipVerification().exec(); };
    windowOpeners().receivable = showReceivable;
}
