#include "chart/ChartWindows.h"
#include "billing/cash/frmCashAssessment.h"
#include "billing/charges/entry/frmCharge.h"
#include "discharge/frmDischargeMenu.h"
#include "discharge/order/frmHBPS.h"
#include "foundation/OpenWindow.h"
#include "records/frmDCRInstructionMedicationSheet.h"
#include "records/meds/frmAdministeredMeds.h"
#include "records/sheetnew/frmDCRInstructionMedicationSheetNew.h"
#include "requests/hemodialysis/frmNotificationforHemodialysis.h"

namespace {

// The slots whose windows have landed.
ChartWindows landedWindows()
{
    ChartWindows w;
    w.frmNotificationforHemodialysis = ShowNotificationforHemodialysis;
    w.frmCharge = ShowPostCharges;
    w.frmCashAssessment = ShowCashAssessment;
    w.frmAdministeredMeds = [] { frmAdministeredMeds().exec(); }; // it keeps the nurse button 9 validated
    w.frmDCRInstructionMedicationSheet = [](bool newSheet, const QString &idNum) {
        if (newSheet)
            return ShowNewerDischargeSheet(idNum);
        frmDCRInstructionMedicationSheet().exec(); // it reads the chart's admission itself
    };
    w.frmDischargeMenu = ShowDischargeMenu;
    w.frmDischargeMenuAt = ShowDischargeMenuAt;
    w.frmHBPS = [](bool caseRate) {
        if (caseRate)
            tellWindowNotAvailable(); // the case-rate form has not landed
        else
            ShowHBPS();
    };
    return w;
}

} // namespace

ChartWindows &chartWindows()
{
    static ChartWindows windows = landedWindows();
    return windows;
}

void resetChartWindows()
{
    chartWindows() = landedWindows();
}
