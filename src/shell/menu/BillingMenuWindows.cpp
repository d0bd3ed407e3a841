#include "shell/menu/BillingMenuWindows.h"
#include "billing/slips/frmChargeSlipVerification.h"
#include "billing/slips/frmClaimBillSLip.h"
#include "shell/menu/WindowOpeners.h"

void installBillingMenuWindows()
{
    windowOpeners().claimBillSlip = [] { frmClaimBillSLip().exec(); };
    windowOpeners().chargeSlipSetting = [] { frmChargeSlipVerification().exec(); };
}
