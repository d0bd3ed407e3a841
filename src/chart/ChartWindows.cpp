/*
 * Builds the program's own set of ChartWindows slots and keeps one shared instance of it.
 * chartWindows creates that instance on first use. resetChartWindows rebuilds it, then calls
 * installRequestWindows on the fresh set.
 */
#include "chart/ChartWindows.h"
#include "chart/RequestWindows.h"
#include "billing/cash/frmCashAssessment.h"
#include "billing/assessment/frmAssessmentClinical.h"
#include "billing/charges/entry/frmCharge.h"
#include "discharge/diet/frmPostDiet.h"
#include "components/search/ICDCodeSearch.h"
#include "discharge/caserate/frmHBPSCaseRate.h"
#include "discharge/frmDischargeMenu.h"
#include "discharge/order/frmHBPS.h"
#include "records/frmDCRInstructionMedicationSheet.h"
#include "records/measures/frmHtWt.h"
#include "records/measures/frmPrecautions.h"
#include "records/meds/frmAdministeredMeds.h"
#include "records/sheetnew/frmDCRInstructionMedicationSheetNew.h"
#include "foundation/ErrorNotice.h"
#include "foundation/state/Components.h"
#include "requests/hemodialysis/frmNotificationforHemodialysis.h"

namespace {

// The slots the chart fills itself.
ChartWindows landedWindows()
{
    ChartWindows w;
    w.frmNotificationforHemodialysis = ShowNotificationforHemodialysis;
    w.frmCharge = ShowPostCharges;
    w.frmCashAssessment = ShowCashAssessment;
    w.frmAssessmentClinical = ShowAssessmentClinical;
    w.frmAdministeredMeds = [] { frmAdministeredMeds().exec(); }; // it keeps the nurse button 9 validated
    w.frmDCRInstructionMedicationSheet = [](bool newSheet, const Admission &admission) {
        // The newer sheet opens from the ID number alone. The older sheet is shown as a modal
        // dialog.
        if (newSheet)
            return ShowNewerDischargeSheet(admission.idNum);
        frmDCRInstructionMedicationSheet().exec(); // it reads the chart's admission itself
    };
    w.frmHtWt = [] { frmHtWt().exec(); };
    w.frmPrecautions = [] { frmPrecautions().exec(); };
    w.frmPostDiet = [] { frmPostDiet().exec(); };
    w.frmDischargeMenu = ShowDischargeMenu;
    w.frmDischargeMenuAt = ShowDischargeMenuAt;
    w.frmHBPS = [](bool caseRate) {
        if (caseRate)
            ShowHBPSCaseRate();
        else
            ShowHBPS();
    };
    w.ValidateICDCode = [] {
        // Errors from the diagnosis-code check are shown here rather than passed on. With no
        // search component, nothing happens.
        try {
            if (components::clsICDCodeSearch *search = ICDSearch())
                search->ValidateICDCode();
        } catch (const std::exception &e) {
            ShowErrorNotice(e);
        }
    };
    return w;
}

} // namespace

ChartWindows &chartWindows()
{
    // This function-local static is built once, on the first call.
    static ChartWindows windows = landedWindows();
    return windows;
}

void resetChartWindows()
{
    // The slots are replaced first and installRequestWindows runs afterwards, so its slots are not
    // overwritten.
    chartWindows() = landedWindows();
    installRequestWindows();
}
