/*
 * Opens the central supply and pharmacy entries and the post-charges and cash-assessment windows,
 * each through the request gate. Each launcher builds a gate::Entry with an ordered list of steps,
 * department words and callbacks, then hands it to gate::Run with the chart's admission ID and
 * patient name. The two charge windows open through showChargeWindow. It fills a ChargeWindowSetup
 * from the current chart and records the window and its admission in a file-level OpenWindow. A
 * later call for the same admission can then bring that window forward.
 */
#include "chart/ChartLaunchers.h"
#include "foundation/state/Components.h"
#include "chart/ChartActionsData.h"
#include "chart/ChartWindows.h"
#include "chart/frmFinal.h"
#include "components/search/PatientSearch.h"
#include "foundation/Globals.h"
#include "foundation/admission/Admission.h"
#include "foundation/OpenWindow.h"
#include "foundation/gate/OpeningRefusal.h"
#include "foundation/gate/RequestGate.h"
#include "foundation/state/chart/CurrentChart.h"
#include "platform/db/DbError.h"
#include "platform/ui/MessageBox.h"


namespace {

using gate::StepKind;

// There is one record per launcher for the whole program, not one per chart. bringForward compares
// the admission ID stored here.
OpenWindow s_postCharges;
OpenWindow s_cashAssessment;

void showChargeWindow(OpenWindow &open, const std::function<QWidget *(const ChargeWindowSetup &)> &slot,
                      const QString &procedure, const QString &caption)
{
    // An unfilled slot stops here, before any database read is made.
    if (!windowLanded(slot))
        return;
    ChargeWindowSetup setup;
    setup.idNum = gCurrentChart.admission.idNum;
    setup.hospNum = gCurrentChart.admission.hospNum;
    // the chart's own admission, never the module values of whatever chart opens later
    setup.admission = ReadAdmission(setup.idNum);
    // Without an admission row, membership, company and admission type keep their default values.
    if (setup.admission) {
        setup.membership = setup.admission->membership;
        setup.company = setup.admission->company;
        setup.admType = setup.admission->admType;
    }
    setup.caption = caption;
    setup.deptCode = gStationCode;
    // The list is read at each opening. A database error thrown here or above leaves the open
    // record unchanged.
    setup.departments = ReadDepartmentList(procedure);
    setup.header = gCurrentChart.header;
    // The window and its ID are stored only after the slot returns, for the next bringForward
    // check.
    open.window = slot(setup);
    open.idNum = setup.idNum;
}

} // namespace

void LaunchCentralSupplyEntry(frmFinal &chart)
{
    if (chartRefusesOpening(Act::SupplyRequest))
        return;
    const QString idNum = gCurrentChart.admission.idNum;
    // This is computed once, because both the billing-date step and the department flag branch on
    // it.
    const bool outPatient = gate::IsOutPatientNumber(idNum.trimmed());
    gate::Entry e;
    e.departmentCode = QStringLiteral("CS");
    e.departmentWords = QStringLiteral("Central Supply");
    e.chargeWords = QStringLiteral("Central Supply Charges");
    // The account may have been closed since the header was read: read it again.
    auto billingDateSet = [&] {
        components::clsPatientSearch &p = patientSearch();
        QDateTime billed;
        if (outPatient) {
            components::OutPatientRecord &visit = *p.PatientClass.clsOutPatient;
            // The out-patient record is reopened when it holds a different visit and is refreshed
            // otherwise, so BillingDate always belongs to this ID.
            if (visit.IDNumber != idNum.trimmed())
                visit.OpenOutPatient(idNum, gCurrentChart.admission.hospNum);
            else
                visit.Refresh();
            billed = visit.BillingDate;
        } else {
            p.Admission.Refresh();
            billed = p.Admission.BillingDate;
        }
        // An unset billing date returns false without a message. A set date warns the nurse and
        // returns true.
        if (!billed.isValid())
            return false;
        ui::MsgBox(QStringLiteral("The patient's account has already been closed. If you have charges to make, notify the "
                                  "Billing staff immediately for further instructions."),
                   ui::Buttons::OK, ui::Icon::Warning, QStringLiteral("Notification"));
        return true;
    };
    e.steps = {{StepKind::ClosedAccount}, {StepKind::Clearance}, {StepKind::FinalOrder}, {StepKind::Custom, billingDateSet},
               {StepKind::CashBasis}};
    // Out-patients always pass this flag. In-patients take the admission's OkeyCS.
    e.departmentFlag = [&] { return outPatient || patientSearch().Admission.OkeyCS(); };
    e.openEntry = [] { openWindow(chartWindows().frmCSREntry); };
    e.afterEntry = [&chart] { chart.Get_CanPenProc(); };
    gate::Run(e, idNum, gCurrentChart.header.patient);
}

void Open_PharmacyEntry(frmFinal &chart)
{
    if (chartRefusesOpening(Act::PharmacyRequest))
        return;
    gate::Entry e;
    e.steps = {{StepKind::ClosedAccount}, {StepKind::Clearance}, {StepKind::FinalOrder}, {StepKind::CashBasis}};
    e.departmentCode = QStringLiteral("PH");
    e.departmentWords = QStringLiteral("Pharmacy");
    e.chargeWords = QStringLiteral("Pharmacy Charges");
    e.departmentFlag = [] { return patientSearch().Admission.OkeyPH(); };
    // Unlike the central supply entry, the pharmacy entry sets clientException and statBypass to
    // false explicitly.
    e.clientException = false;
    e.statBypass = false;
    e.openEntry = [] { openWindow(chartWindows().frmPHEntry); };
    e.afterEntry = [&chart] { chart.Get_CanPenProc(); };
    gate::Run(e, gCurrentChart.admission.idNum, gCurrentChart.header.patient);
}

void Open_PostCharges()
{
    // If this admission's window is still open, it is brought forward and nothing else runs, not
    // even the gate.
    if (s_postCharges.bringForward(gCurrentChart.admission.idNum))
        return;
    // Refreshes the admission as the first step so later steps see its current state. This step
    // always answers false.
    auto prepare = [] {
        patientSearch().Admission.Refresh();
        return false;
    };
    gate::Entry e;
    // The clearance comes before the closed account here.
    e.steps = {{StepKind::Custom, prepare}, {StepKind::Clearance}, {StepKind::ClosedAccount}, {StepKind::WardCashBasis},
               {StepKind::FinalOrderCharges}, {StepKind::Open}};
    e.departmentCode = QStringLiteral("NC");
    e.departmentWords = QStringLiteral("Nursery");
    e.chargesWording = true;
    e.openEntry = [] {
        showChargeWindow(s_postCharges, chartWindows().frmCharge, QStringLiteral("Station.sp_NUR_ChargingCodes"),
                         QStringLiteral("POST CHARGES"));
    };
    gate::Run(e, gCurrentChart.admission.idNum, gCurrentChart.header.patient);
}

void Open_CashAssessment()
{
    if (s_cashAssessment.bringForward(gCurrentChart.admission.idNum))
        return;
    gate::Entry e;
    // The cash assessment runs no clearance or closed-account step. Its eligibility check comes
    // first.
    e.steps = {{StepKind::CashAssessmentEligibility},
               {StepKind::FinalOrderCharges}, {StepKind::Open}};
    e.openEntry = [] {
        showChargeWindow(s_cashAssessment, chartWindows().frmCashAssessment, QStringLiteral("STATION.sp_NUR_ChargingCodes"),
                         QStringLiteral("Cash Assessment Entry"));
    };
    gate::Run(e, gCurrentChart.admission.idNum, gCurrentChart.header.patient);
}
