/*
 * Builds the chart's thirteen action buttons and runs the clicked one against the current chart's
 * admission. Buttons that map to an act first go through the opening refusal. Then each button's
 * own rights, gate steps or checks run before its window opens. Several cases refresh chart fields
 * after openWindow returns. Any exception on the way is caught at the click and shown as the error
 * notice.
 */
#include "chart/ChartActions.h"
#include "foundation/state/ClientRules.h"
#include "chart/ChartActionsData.h"
#include "chart/ChartHeaderData.h"
#include "chart/ChartLaunchers.h"
#include "chart/ChartWindows.h"
#include "chart/doctors/frmDoctors.h"
#include "chart/frmFinal.h"
#include "chart/requests/NurseActivityTab.h"
#include "components/search/PatientSearch.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/admission/Admission.h"
#include "foundation/OpenWindow.h"
#include "foundation/ServerClock.h"
#include "foundation/checks/PatientChecks.h"
#include "foundation/gate/OpeningRefusal.h"
#include "foundation/gate/PendingRequestsRefusal.h"
#include "foundation/gate/RequestGate.h"
#include "foundation/settings/Parameters.h"
#include "foundation/state/chart/CurrentChart.h"
#include "foundation/users/UserRights.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "foundation/users/RightCodes.h"
#include "platform/db/DbError.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

namespace {

using gate::StepKind;

using ui::kNotification;

// Each use goes through here, so a missing patient component throws a DbError that the click shows
// as the error notice.
components::AdmissionRecord &admission()
{
    if (!gPatientSearch)
        throw db::DbError(db::DbError::General, QStringLiteral("The patient component is not started."));
    return gPatientSearch->Admission;
}

// What each button's window writes for the baby; nothing for the doctors, whose window also
// shows who attends her, for the discharge order, whose window tells how far a sent order went
// after she left, nor for hemodialysis, whose list is where a request left pending when she left
// is revoked (a new request is refused by its save).
std::optional<Act> actOfButton(int index)
{
    // Example: index 7 gives CashAssessment, while 6, 8, 10 and any other index fall to default
    // and skip the opening check.
    switch (index) {
    case 0: return Act::HeightWeight;
    case 1: return Act::PharmacyRequest;
    case 2: return Act::SupplyRequest;
    case 3: return Act::Diet;
    case 4: return Act::RoomTransfer;
    case 5: return Act::PostCharges;
    case 7: return Act::CashAssessment;
    case 9: return Act::Dose;
    case 11: return Act::ClinicalAssessment;
    case 12: return Act::DischargeSheet;
    default: return std::nullopt;
    }
}

} // namespace

ChartActions::ChartActions(frmFinal &chart) : QObject(&chart), m_chart(chart)
{
    panel = new QWidget(&chart);
    panel->setObjectName(QStringLiteral("fraActions"));
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    // each reached by a letter or by its function key, told in its tip; the letters are none the
    // pages or the menu bar underline
    const char *captions[] = {"Height and &Weight", "&Pharmacy", "&Central Supply", "Change &Diet", "Room Transfer",
                              "Post Char&ges", "Send Discharge Order", "CASH Assessment Entr&y", "Notification for Hemo",
                              "&Medicines Administered", "Add Addi&tional Doctors", "Cl&inical Assessment",
                              "Dcr. Instructions/H&ome Care Plan"};
    // An empty string means no function key, and that button gets no tooltip.
    const char *keys[] = {"", "F6", "F7", "", "F8", "", "F9", "", "", "", "", "", ""};
    // The grid is seven wide: index i goes to row i/7, column i%7. Index 9 sits at row 1, column
    // 2, and the second row holds six buttons.
    for (int i = 0; i < 13; ++i) {
        cmdNextPatient[i] = new QPushButton(QLatin1String(captions[i]), panel);
        if (*keys[i])
            cmdNextPatient[i]->setToolTip(QStringLiteral("%1 (%2)").arg(QString(QLatin1String(captions[i])).remove(u'&'), QLatin1String(keys[i])));
        cmdNextPatient[i]->setObjectName(QStringLiteral("cmdNextPatient_%1").arg(i));
        // Each button passes its own index to cmdNextPatient_Click, where errors are caught.
        connect(cmdNextPatient[i], &QPushButton::clicked, this, [this, i] { cmdNextPatient_Click(i); });
        grid->addWidget(cmdNextPatient[i], i / 7, i % 7);
    }
    // Button 8 is created like the rest but hidden; its case in run stays reachable through
    // cmdNextPatient_Click.
    cmdNextPatient[8]->setVisible(false);
}

void ChartActions::ApplySetUp()
{
    // These checks only ever enable button 12 or disable button 4; with a rule off, the button
    // keeps its current state.
    if (clientRules().opensHomeCarePlanAlways)
        cmdNextPatient[12]->setEnabled(true);
    if (gNoRoomTransfer)
        cmdNextPatient[4]->setEnabled(false);
}

void ChartActions::cmdNextPatient_Click(int index)
{
    // Any std::exception from run ends the click with the error notice, including the DbError from
    // admission().
    try {
        run(index);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}

bool ChartActions::roomClassMissing()
{
    // A blank room class is refused with a critical notice; true tells the caller to stop.
    if (!admission().Room.RoomClassID.trimmed().isEmpty())
        return false;
    ui::Notify(QStringLiteral("Patient has incomplete admission records! Please refer to the admission department to check "
                          "his/her record especially the room."),
           ui::Icon::Critical);
    return true;
}

void ChartActions::run(int index)
{
    // before any right, question or sign-in: nothing of it matters for a baby who left
    if (const std::optional<Act> act = actOfButton(index); act && chartRefusesOpening(*act))
        return;
    frmFinal &chart = m_chart;
    // The admission number is copied once, so every step below works on the same admission.
    const Admission &held = gCurrentChart.admission;
    const QString idNum = held.idNum;
    const QString &name = gCurrentChart.header.patient;
    ChartWindows &w = chartWindows();
    switch (index) {
    case 0:
        // Height and weight are re-read by Refresh after openWindow returns and copied into the
        // chart's boxes.
        openWindow(w.frmHtWt);
        admission().Refresh();
        chart.txtHt->setText(admission().History.Height);
        chart.txtWt->setText(admission().History.Weight);
        break;
    case 1: {
        gate::Entry e;
        e.rightCode = rights::Requests;
        e.refusal = QStringLiteral("Sorry, you don't have access right to Request Medicines.");
        e.departmentCode = QStringLiteral("PH");
        e.departmentWords = QStringLiteral("Pharmacy");
        // It only tells the nurse the patient is on own medicine, and returns false in every case.
        auto ownMedicine = [&] {
            if (IsOnPatientsMedicine(idNum))
                ui::Notify(QStringLiteral("Records indicate that this Patient is under patients medicine."));
            return false;
        };
        e.steps = {{StepKind::Right}, {StepKind::ClosedAccount}, {StepKind::Clearance}, {StepKind::FinalOrder},
                   {StepKind::Custom, ownMedicine}, {StepKind::Open}};
        e.openEntry = [&w] { openWindow(w.frmPharmacyRequest, QStringLiteral("PH")); };
        e.afterEntry = [&chart] { chart.Get_CanPenProc(); };
        gate::Run(e, idNum, name);
        break;
    }
    case 2: {
        gate::Entry e;
        e.rightCode = rights::Requests;
        e.refusal = QStringLiteral("Sorry, you don't have access right to Request Central Supplies.");
        // The checks of central supply run when the nurse picks its entry in the menu (CSR).
        e.steps = {{StepKind::Right}, {StepKind::Open}};
        e.openEntry = [&w] { openWindow(w.frmPharmacyRequest, QStringLiteral("CS")); };
        e.afterEntry = [&chart] { chart.Get_CanPenProc(); };
        gate::Run(e, idNum, name);
        break;
    }
    case 3: {
        gate::Entry e;
        e.rightCode = rights::DietAndDischargeOrder;
        e.refusal = QStringLiteral("Sorry, you don't have access right to Post New Diet.");
        e.departmentCode = QStringLiteral("DT");
        e.departmentWords = QStringLiteral("Dietary");
        e.steps = {{StepKind::Right}, {StepKind::ClosedAccount}, {StepKind::Clearance}, {StepKind::Open}};
        e.openEntry = [&w] { openWindow(w.frmPostDiet); };
        // After the window, the diet is read back by admission number into both the chart state
        // and its box.
        e.afterEntry = [&chart, idNum] {
            gCurrentChart.header.diet = ReadAdmissionDiet(idNum);
            chart.txtAdiet->setText(gCurrentChart.header.diet);
        };
        gate::Run(e, idNum, name);
        break;
    }
    case 4:
        // Either the discharge right or the room transfer right opens the menu.
        if (MayDischargeOrTransfer())
            openWindow(w.frmDischargeMenu);
        break;
    case 5:
        // The right is checked before the room class, so a user without the right never sees the
        // admission notice.
        if (gate::CheckRight(rights::PostCharges, QStringLiteral("Sorry, you don't have access right to Post Charges.")) &&
            !roomClassMissing())
            Open_PostCharges();
        break;
    case 6:
        sendDischargeOrder();
        break;
    case 7:
        if (gate::CheckRight(rights::AssessmentEntry, QStringLiteral("Sorry, you don't have access right for Assessment Entry.")) &&
            !roomClassMissing())
            Open_CashAssessment();
        break;
    case 8:
        openWindow(w.frmNotificationforHemodialysis, held);
        break;
    case 9:
        // The medicines window opens only when ValidateUser(0) passes.
        if (ValidateUser(0))
            openWindow(w.frmAdministeredMeds);
        break;
    case 10:
        ShowPatientDoctors(idNum, name);
        // The header is reloaded after ShowPatientDoctors returns.
        chart.LoadChartHeader();
        break;
    case 11: {
        // With this parameter on, a sent discharge notice refuses the assessment before anything
        // is read.
        if (gParameters().NoChargesAfterDOrder() && IsDischargeNoticeSent(idNum)) {
            ui::Notify(QStringLiteral("Sorry, discharge order was already sent for this patient."), ui::Icon::Critical);
            break;
        }
        ChargeWindowSetup setup;
        setup.idNum = idNum;
        setup.admission = ReadAdmission(idNum); // the chart's own admission, checked again by the save
        setup.deptCode = gStationCode;
        // The procedure gets the trimmed admission and "1" or "0" for the without-validation
        // setting.
        setup.departments = ReadDepartmentList(QStringLiteral("STATION.sp_Nurse_Get_Assess_ClinicalDeparment"),
                                               {idNum.trimmed(), gIsAllowClinicalAssessmentWithoutValidation ? QStringLiteral("1") : QStringLiteral("0")});
        setup.header = gCurrentChart.header;
        openWindow(w.frmAssessmentClinical, setup);
        break;
    }
    case 12:
        gDcrFromChart = true;
        openWindow(w.frmDCRInstructionMedicationSheet, gParameters().NewDischargeMedication(), held);
        break;
    default:
        break;
    }
}

bool ChartActions::MayDischargeOrTransfer()
{
    // Either right suffices; the refusal names both.
    if (CheckUserRight(rights::Discharge) || CheckUserRight(rights::RoomTransfer))
        return true;
    ui::Notify(QStringLiteral("Sorry, you don't have access right to Discharge and Transfer Room of Patient."));
    return false;
}

void ChartActions::sendDischargeOrder()
{
    frmFinal &chart = m_chart;
    const QString idNum = gCurrentChart.admission.idNum;
    if (!gate::CheckRight(rights::DietAndDischargeOrder, QStringLiteral("Sorry, you don't have access right to Send Clearance/Discharge Order.")))
        return;
    if (gIsCutoffClearance) {
        // The server's clock as it is now, not as the last poll left it.
        GetServerDate();
        const QTime t = gCutoffClearanceTime.time();
        // The cutoff is the server's current date with the setting's hour, minute and second.
        // Example: a cutoff of 17:00:00 refuses at 17:00:00 and passes at 16:59:59.
        const QDateTime cutoff(gServerDate.date(), QTime(t.hour(), t.minute(), t.second()));
        if (cutoff <= gServerDate) {
            ui::Notify(QStringLiteral("Sending of Clearance/Discharge Order! is up to ") +
                   ui::formatDate(gCutoffClearanceTime, QStringLiteral(" hh:mm:ss AM/PM")) +
                   QStringLiteral(" only.\r\nPlease notify the Billing staff immediately for further instructions."));
            return;
        }
    }
    chart.Get_CanPenProc();
    if (chart.nurseActivity->HasPendingRequests()) {
        ui::Notify(gate::PendingRequestsRefusal(QStringLiteral("You can't send discharge order at this time. There are still pending requests."),
                                                gate::PendingRequestLines(idNum), gCurrentChart.header.patient, idNum));
        return;
    }
    // Unpaid assessments count only for department NU, and only when the parameter is on.
    if (gParameters().ChkUnpaidAssessDOrder() && HasUnpaidAssessments(idNum, QStringLiteral("NU"))) {
        ui::Notify(QStringLiteral("You can't send discharge order at this time. There are still unpaid assessments."));
        return;
    }
    // Any remote control amount above zero refuses; zero or less lets the order through.
    if (ReadRemoteControlAmount(idNum) > 0) {
        ui::Notify(QStringLiteral("Records indicate that the patient has Remote Control charges. \r\n"
                              "Please credit first the remote control charge before sending Discharge Order."));
        return;
    }
    // The case-rate argument is true when either the client rule or the global setting is on, and
    // the admission is refreshed after the window returns.
    openWindow(chartWindows().frmHBPS, clientRules().caseRateWithFees || gDOrderCaseRate);
    admission().Refresh();
}
