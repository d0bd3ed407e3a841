/*
 * Tabbed dialog for the chart admission's discharge and room transfer, kept as a single instance.
 * exec resets the outcome flags and runs Form_Load. Form_Load checks the search component's
 * admission against the chart, fills the transfer tab and discharge panel, and picks tabs by
 * rights and client rule. Saving a discharge runs passesChecks, the user validation and two
 * confirmations before SaveChartDischarge. The transfer tab reports through signals that update
 * m_admission or end the dialog, and ShowDischargeMenuAt closes the chart when the patient left
 * the ward.
 */
#include "discharge/frmDischargeMenu.h"
#include "foundation/state/ClientRules.h"
#include "components/search/PatientSearch.h"
#include "foundation/state/Components.h"
#include "discharge/DischargeData.h"
#include "discharge/DischargePanel.h"
#include "discharge/OneDayOverride.h"
#include "discharge/RoomTransferTab.h"
#include "foundation/ChartHooks.h"
#include "foundation/ErrorNotice.h"
#include "foundation/gate/RefusedSave.h"
#include "foundation/Globals.h"
#include "foundation/ServerClock.h"
#include "foundation/checks/PatientChecks.h"
#include "foundation/checks/PatientCheckNotices.h"
#include "foundation/gate/PendingRequestsRefusal.h"
#include "foundation/settings/Parameters.h"
#include "foundation/state/chart/CurrentChart.h"
#include "foundation/admission/AdmissionGate.h"
#include "foundation/users/RightCodes.h"
#include "foundation/users/UserRights.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "platform/db/DbError.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Widgets.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

using ui::kNotification;
// The values equal the tab indices as the constructor adds them: discharge page first (0),
// transfer second (1).
enum MenuTab { DischargeTab, TransferTab };

} // namespace

frmDischargeMenu::frmDischargeMenu()
{
    setObjectName(QStringLiteral("frmDischargeMenu"));
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));

    auto *dischargePage = new QWidget(SSTab1);
    dischargePage->setObjectName(QStringLiteral("SSTab1_0"));
    panel = new DischargePanel(DischargePanel::Variant::Chart, dischargePage);
    cmdOptions[0] = ui::button(dischargePage, "cmdOptions_0", QStringLiteral("Save Discharge"));
    cmdOptions[1] = ui::button(dischargePage, "cmdOptions_1", QStringLiteral("Cancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOptions[0]);
    buttons->addWidget(cmdOptions[1]);
    auto *dischargeLayout = new QVBoxLayout(dischargePage);
    dischargeLayout->addWidget(panel, 1);
    dischargeLayout->addLayout(buttons);
    SSTab1->addTab(dischargePage, QStringLiteral("Discharge Patient"));

    transfer = new RoomTransferTab(SSTab1);
    transfer->setObjectName(QStringLiteral("SSTab1_1"));
    SSTab1->addTab(transfer, QStringLiteral("Room Transfer"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);

    connect(cmdOptions[0], &QPushButton::clicked, this, [this] { cmdOptions_Click(0); });
    connect(cmdOptions[1], &QPushButton::clicked, this, [this] { cmdOptions_Click(1); });
    // A finished transfer ends the whole dialog. Only a move that happened answers Accepted and
    // makes Transferred() true.
    connect(transfer, &RoomTransferTab::finished, this, [this](bool moved) {
        m_transferred = moved;
        done(moved ? QDialog::Accepted : QDialog::Rejected);
    });
    // When the transfer tab follows the admission elsewhere, the discharge entry uses the followed
    // admission too.
    connect(transfer, &RoomTransferTab::followed, this, [this](const Admission &now) { m_admission = now; });
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab == TransferTab)
            transfer->tabChosen();
    });
    setCancelButton(cmdOptions[1]);

    // The id lambda reads the chart's admission each time it is called, not once at construction.
    installDischargeKeys(this, m_oneDayOverride, [] { return gCurrentChart.admission.idNum; }, [this] { saveDischarge(); });
}

int frmDischargeMenu::exec()
{
    // Both flags are reset on every showing because the single instance can be shown again. A
    // failed load returns Rejected with both still false.
    m_discharged = m_transferred = false;
    try {
        Form_Load();
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return QDialog::Rejected;
    }
    return ui::Dialog::exec();
}

void frmDischargeMenu::Form_Load()
{
    const QString idNum = gCurrentChart.admission.idNum;
    GetServerDate();
    components::AdmissionRecord &adm = patientSearch().Admission;
    // The chart read its admission into the component; another window may have moved it.
    if (adm.IDNumber.trimmed() != idNum.trimmed() && !patientSearch().ValidateAdmission(idNum))
        throw db::DbError(db::DbError::General, QStringLiteral("The admission %1 was not found.").arg(idNum));
    setWindowTitle(QStringLiteral("Discharges /Room Transfer"));
    SSTab1->setCurrentIndex(DischargeTab);
    m_admission = ChartAdmissionOr(adm);
    transfer->load(m_admission, gCurrentChart.patientName, adm.Room.Station.Description, gServerDate);
    panel->setIdNum(idNum);
    panel->setHospNum(gCurrentChart.admission.hospNum);
    panel->clearEntries();
    panel->setDates(adm.AdmissionDate, gServerDate);
    // Each load clears the override, so it never carries over from an earlier showing.
    m_oneDayOverride = false;
    showTabsByRights();
    // With this parameter set, the transfer tab works in request mode and the title says so.
    const bool requests = gParameters().DisableRoomTransferNotice();
    if (requests)
        setWindowTitle(QStringLiteral("Room Transfer Request"));
    transfer->setRequestMode(requests);
}

void frmDischargeMenu::showTabsByRights()
{
    // Both tabs are first shown and enabled, so the rules below start from the same state on every
    // load.
    for (int tab : {DischargeTab, TransferTab}) {
        SSTab1->setTabVisible(tab, true);
        SSTab1->setTabEnabled(tab, true);
    }
    const bool discharge = CheckUserRight(rights::Discharge);
    const bool mayTransfer = CheckUserRight(rights::RoomTransfer);
    // Only a single right narrows the tabs. Discharge alone hides the transfer tab; transfer alone
    // selects transfer and hides the discharge tab. With neither right, both tabs stay shown.
    if (!(discharge && mayTransfer)) {
        if (discharge) {
            SSTab1->setTabVisible(TransferTab, false);
            SSTab1->setCurrentIndex(DischargeTab);
        }
        if (mayTransfer) {
            SSTab1->setCurrentIndex(TransferTab);
            SSTab1->setTabVisible(DischargeTab, false);
        }
    }
    // This rule runs last and wins. Without nursery discharges, the transfer tab is shown and
    // selected and the discharge tab disabled, even for a nurse holding only the discharge right
    // whose transfer tab was just hidden.
    if (!clientRules().dischargesInNursery) {
        SSTab1->setTabVisible(TransferTab, true);
        SSTab1->setCurrentIndex(TransferTab);
        SSTab1->setTabEnabled(DischargeTab, false);
    }
}

void frmDischargeMenu::cmdOptions_Click(int index)
{
    if (index == 1)
        reject();
    else
        saveDischarge();
}

bool frmDischargeMenu::passesChecks(const QString &idNum, bool overridden)
{
    // The stay rule is skipped when the global one-day flag is off, the override is on, or the
    // panel says it does not apply. When it refuses, this method returns false without a notice of
    // its own.
    if (gPHICOneDay && !overridden && panel->oneDayRuleApplies() && IsValidPHICPatient(idNum) && !HasStayedOneDay(idNum))
        return false;
    // No order status stops the save with a request to send the order. Any status other than "P"
    // stops it with a wait for the processing sheet.
    const std::optional<QString> order = DischargeOrderStatus(idNum);
    if (!order) {
        ui::Notify(
            QStringLiteral("You are not allowed to discharge this patient. Please process/send first the Discharge Order to Billing Dept."),
            ui::Icon::Warning);
        return false;
    }
    if (*order != QLatin1String("P")) {
        ui::Notify(QStringLiteral("You are not allowed to discharge this patient. Wait for the Billing to print the Processing Sheet."),
                   ui::Icon::Warning);
        return false;
    }
    if (!DischargePanel::IsValidDischargeDate(panel->dischargeDate(), patientSearch().Admission.AdmissionDate, gServerDate)) {
        ui::Notify(QStringLiteral("Please provide a valid discharge date."), ui::Icon::Warning);
        return false;
    }
    // The pending request lines themselves are listed in the refusal, with the patient's name and
    // admission.
    if (const QStringList pending = gate::PendingRequestLines(idNum); !pending.isEmpty()) {
        ui::Notify(gate::PendingRequestsRefusal(QStringLiteral("Patient has pending request(s)! Can't discharge this patient."), pending,
                                                gCurrentChart.patientName, idNum),
                   ui::Icon::Warning);
        return false;
    }
    // The code check runs first, and the reason check runs only if it passes.
    return panel->checkCodes() && panel->checkReasons();
}

void frmDischargeMenu::saveDischarge()
{
    const QString idNum = gCurrentChart.admission.idNum;
    // The override serves the one save that F2 starts, whatever stops it.
    const bool overridden = std::exchange(m_oneDayOverride, false);
    try {
        // A check that throws shows the notice and stops the save.
        if (!passesChecks(idNum, overridden))
            return;
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return;
    }
    // Validation is retried until it succeeds. After each failure the nurse is asked whether to go
    // on, and any answer but Yes abandons the save.
    while (!ValidateUserFor(gCurrentChart.patientName, idNum)) {
        if (ui::MsgBox(QStringLiteral("Selected charge(s) will not be saved! \r\nDo you really want to discharge the patient?"),
                       ui::Buttons::YesNo, ui::Icon::Information, QStringLiteral("Confirmation")) != ui::Answer::Yes)
            return;
    }
    if (ui::MsgBox(QStringLiteral("The Patient is about to be discharged. Do you want to proceed?"), ui::Buttons::YesNo,
                   ui::Icon::Critical, QStringLiteral("WARNING")) != ui::Answer::Yes)
        return;
    // The entry carries m_admission, which may be the admission the transfer tab followed, while
    // the checks above used the chart's admission number.
    DischargeEntry e;
    e.admission = m_admission;
    e.dischargeDate = panel->dischargeDate();
    e.resultCode = panel->resultCode();
    e.dispositionCode = panel->dispositionCode();
    e.userId = gValidatedUserId;
    e.doctorCode = gAttendingDoctorCode;
    e.reason = panel->txtReason->toPlainText();
    e.transferTo = panel->txtTransferTo->text();
    bool discharged = false;
    try {
        // A false answer without a throw is told as a discharge date before the admission, and the
        // dialog stays open.
        discharged = SaveChartDischarge(e);
    } catch (const AdmissionChangedSince &refused) {
        // in the refusal's own words, the entries staying for her to read; a move is followed
        if (TellFailedSave(refused, m_admission))
            transfer->follow(m_admission);
        return;
    } catch (const std::exception &error) {
        // Any other error is shown with its description and keeps the dialog and entries.
        ui::MsgBox(QStringLiteral("Error While Discharging Patient  ") + ErrorDescription(error), ui::Buttons::OK, ui::Icon::None,
                   QStringLiteral("Warning"));
        return;
    }
    if (!discharged) {
        ui::MsgBox(QStringLiteral("The patient was not discharged: the discharge date is before the admission."),
                   ui::Buttons::OK, ui::Icon::Information, kNotification);
        return;
    }
    ui::MsgBox(QStringLiteral("Patient Successfully Discharged ."));
    // Discharged() becomes true only here, after a save that returned true.
    m_discharged = true;
    accept();
}

// A null date leaves the panel's admission date and time as they are. An empty but non-null date
// is still written, together with the time.
void ShowDischargeMenuAt(const QString &admDate, const QString &admTime)
{
    frmDischargeMenu &f = frmDischargeMenu::instance();
    if (!admDate.isNull()) {
        f.panel->txtADMDate->setText(admDate);
        f.panel->txtADMTime->setText(admTime);
    }
    f.exec();
    // Both outcomes are read from the instance before it is unloaded, and the chart closes only
    // after a discharge or a transfer.
    const bool leavesWard = f.Discharged() || f.Transferred();
    frmDischargeMenu::unload();
    if (leavesWard)
        chartHooks().closeChart();
}

void ShowDischargeMenu()
{
    // The null strings make ShowDischargeMenuAt skip writing the admission date and time.
    ShowDischargeMenuAt(QString(), QString());
}
