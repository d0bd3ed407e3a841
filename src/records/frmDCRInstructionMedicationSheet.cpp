/*
 * A discharge sheet dialog with three tabs: the station's list of patients for discharge, the
 * instructions and medications entry, and the home care plan. The listsDischargeSheets client rule
 * picks the path. In list mode, double-clicking a row starts a sheet through PickPatient;
 * otherwise LoadSheetFromChart starts one from the current chart. readSheet loads the stored sheet
 * into the boxes and into m_shown, the values SaveAndPrint weighs changes against. Save & Print is
 * enabled only after a sheet was read. m_loading is held true by scoped rollbacks during loads, so
 * tab switches made while loading do not rerun tabClicked.
 */
#include "records/frmDCRInstructionMedicationSheet.h"
#include "foundation/state/ClientRules.h"
#include "components/search/PatientSearch.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/ServerClock.h"
#include "foundation/state/Components.h"
#include "foundation/state/chart/CurrentChart.h"
#include "foundation/state/RequestGate.h"
#include "foundation/state/Session.h"
#include "foundation/state/answers/SignInAnswers.h"
#include "platform/db/DbError.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/LabelButtons.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Widgets.h"
#include "records/DischargeSheetData.h"
#include "records/HomeCarePlanTab.h"
#include "records/SheetAdmission.h"
#include "records/SheetLayout.h"
#include "records/SheetReports.h"
#include "records/ShownAgain.h"
#include "records/SheetSignIn.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {


// The values follow the order in which the constructor adds the tabs.
enum Tab { ListTab = 0, EntryTab = 1, PlanTab = 2 };

// Formats for the admission and discharge date and time boxes.
const char *const kDate = "mm/dd/yyyy";
const char *const kTime = "hh:mm:ss AM/PM";

// In list mode the list tab is shown and opened first; otherwise the sheet always comes from the
// current chart.
bool listMode()
{
    return clientRules().listsDischargeSheets;
}

} // namespace

frmDCRInstructionMedicationSheet::frmDCRInstructionMedicationSheet(QWidget *parent) : ui::Dialog(parent)
{
    setObjectName(QStringLiteral("frmDCRInstructionMedicationSheet"));
    setWindowTitle(QStringLiteral("Discharge Instructions / Home Care Plan"));
    const SheetBanner banner = sheetBanner(this, QStringLiteral("Discharge Instructions / Home Care Plan"));
    imgPatient = banner.imgPatient;
    lblPatient = banner.lblPatient;
    imgLegend_1 = banner.imgLegend_1;

    tabDcr = new QTabWidget(this);
    tabDcr->setObjectName(QStringLiteral("tabDcr"));
    labelButtons = new LabelButtons(this);
    tabDcr->addTab(sheetListPage(this, mshFlexDcrList, cmdRefreshList), QStringLiteral("List of Patients for Discharge or Discharged Today"));
    // Refresh List reruns the whole Form_Load, not just the grid fill.
    connect(cmdRefreshList, &QPushButton::clicked, this, &frmDCRInstructionMedicationSheet::Form_Load);
    connect(mshFlexDcrList, &ui::FlexGrid::DblClick, this, &frmDCRInstructionMedicationSheet::PickPatient);
    tabDcr->addTab(buildEntry(), QStringLiteral("Discharge Instructions && Medications Sheet Entry"));
    plan = new HomeCarePlanTab(tabDcr);
    tabDcr->addTab(plan, QStringLiteral("Home Care Plan"));
    // A close request from the plan tab closes the dialog as rejected.
    connect(plan, &HomeCarePlanTab::closeRequested, this, &QDialog::reject);
    connect(tabDcr, &QTabWidget::currentChanged, this, &frmDCRInstructionMedicationSheet::tabClicked);

    auto *outer = new QVBoxLayout(this);
    outer->addLayout(banner.row);
    outer->addWidget(tabDcr, 1);
    // The dialog loads its contents while it is being built.
    Form_Load();
}

QWidget *frmDCRInstructionMedicationSheet::buildEntry()
{
    auto *page = new QWidget(this);
    QGroupBox *info = sheetPatientFrame(page, *this);
    txtDCRInstructions = ui::memo(page, "txtDCRInstructions");
    txtDCRMedications = ui::memo(page, "txtDCRMedications");
    txtCheckUp = ui::textBox(page, "txtCheckUp", kAnyLength);
    txtCheckInOn = ui::textBox(page, "txtCheckInOn", kAnyLength);
    lblExit_0 = labelButtons->add(page, "lblExit_0", QStringLiteral("Exit"), [this] { reject(); });
    lblExit_1 = labelButtons->add(page, "lblExit_1", QStringLiteral("Save & Print"), [this] { SaveAndPrint(); });


    auto *followUp = new QHBoxLayout;
    followUp->addWidget(ui::label(QStringLiteral("Follow-up/Check-up With"), txtCheckUp));
    followUp->addWidget(txtCheckUp, 2);
    followUp->addWidget(ui::label(QStringLiteral("On/In"), txtCheckInOn));
    followUp->addWidget(txtCheckInOn, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(lblExit_1);
    buttons->addWidget(lblExit_0);
    auto *texts = new QHBoxLayout;
    texts->addWidget(framed(QStringLiteral("Discharge Instructions"), txtDCRInstructions, page));
    texts->addWidget(framed(QStringLiteral("Discharge Medications"), txtDCRMedications, page));
    auto *l = new QVBoxLayout(page);
    l->addWidget(info);
    l->addLayout(texts, 1);
    l->addLayout(followUp);
    l->addLayout(buttons);
    return page;
}

void frmDCRInstructionMedicationSheet::Form_Load()
{
    // m_loading stays true until return, so currentChanged emitted by the tab changes below is
    // ignored by tabClicked.
    QScopedValueRollback<bool> loading(m_loading, true);
    // Without list mode this opens on the plan tab; LoadSheetFromChart, reached through
    // Form_Initialize, then switches to the entry tab.
    tabDcr->setCurrentIndex(listMode() ? ListTab : PlanTab);
    Form_Initialize();
    if (listMode()) {
        LoadSheetPatientList();
        // The entry tab stays disabled until PickPatient enables it.
        tabDcr->setTabEnabled(EntryTab, false); // until a patient is picked
    }
}

void frmDCRInstructionMedicationSheet::clearSheet()
{
    m_patientName.clear();
    // Resetting m_shown keeps an earlier patient's stored values from becoming the base of the
    // next save.
    m_shown = {};
    for (QLineEdit *box : {txtIDnum, txtSex, txtAge, txtCS, txtDoctors, txtADMDate, txtADMTime, txtDcrDate, txtDcrTime, txtCheckUp,
                           txtCheckInOn})
        box->clear();
    for (QTextEdit *box : {txtFinalDiagnosis, txtDCRInstructions, txtDCRMedications})
        box->clear();
    // Save & Print stays disabled until readSheet finds a stored sheet.
    setSheetValid(false);
    showPatient(QString());
}

void frmDCRInstructionMedicationSheet::showPatient(const QString &name)
{
    lblPatient->setText(name);
    // An empty name hides both the name and its image.
    lblPatient->setVisible(!name.isEmpty());
    imgPatient->setVisible(!name.isEmpty());
}

void frmDCRInstructionMedicationSheet::setSheetValid(bool valid)
{
    m_sheetValid = valid;
    // m_sheetValid gates SaveAndPrint as well as the button.
    lblExit_1->setEnabled(valid);
}

void frmDCRInstructionMedicationSheet::Form_Initialize()
{
    QScopedValueRollback<bool> loading(m_loading, true);
    clearSheet();
    tabDcr->setTabVisible(ListTab, listMode());
    tabDcr->setTabEnabled(ListTab, listMode());
    // From the chart, the plan tab is filled from the patient search component's admission.
    if (gDcrFromChart) {
        plan->clear();
        try {
            // A missing component is raised as a DbError so the catch below shows it like a failed
            // read.
            if (!gPatientSearch)
                throw db::DbError(db::DbError::General, QStringLiteral("The patient component is not running."));
            components::AdmissionRecord &adm = gPatientSearch->Admission;
            adm.Refresh();
            // The plan and entry boxes are filled only when the chart's admission validates;
            // otherwise they stay cleared.
            if (gPatientSearch->ValidateAdmission(gCurrentChart.admission.idNum)) {
                // the chart wrote the same admission's name, "LAST, FIRST MIDDLE"
                plan->txtName->setText(gCurrentChart.patientName);
                plan->setAdmission(adm.IDNumber, true);
                plan->txtPhysician->setText(adm.AttendingDoctor1.Code.isEmpty() ? QString() : adm.AttendingDoctor1.CompleteName);
                plan->txtAge2->setText(adm.Age());
                // The entry boxes copy what was just put into the plan boxes.
                txtIDnum->setText(plan->txtAdmNum->text());
                txtDoctors->setText(plan->txtPhysician->text());
                txtAge->setText(plan->txtAge2->text());
                // The server date is read before the plan shows today's date.
                GetServerDate();
                plan->showToday();
                plan->LoadHomeCarePlan();
                lblPatient->setText(plan->txtName->text());
                lblPatient->show();
            }
        } catch (const std::exception &e) {
            ShowErrorNotice(e);
        }
    } else {
        // Not from the chart, the entry and plan tabs start disabled; LoadSheetFromChart or
        // PickPatient enables them later.
        tabDcr->setTabEnabled(EntryTab, false);
        tabDcr->setTabEnabled(PlanTab, false);
    }
    if (!listMode())
        LoadSheetFromChart();
}

void frmDCRInstructionMedicationSheet::LoadSheetPatientList()
{
    try {
        // When the fill throws, the plan clearing and the date update below are skipped.
        FillSheetList(*mshFlexDcrList);
        // the plan tab shows nothing of a baby picked before
        if (!gDcrFromChart)
            plan->clear();
        GetServerDate();
        plan->showToday();
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}

// intoPlan also copies the age and physician into the plan boxes, which the list path needs and
// the chart path has already filled.
void frmDCRInstructionMedicationSheet::readSheet(bool intoPlan)
{
    try {
        // The sheet is read by the text in the ID box, which startSheet has just set.
        const std::optional<DischargeSheet> s = ReadDischargeSheet(txtIDnum->text());
        if (s) {
            txtCS->setText(s->civilStatus);
            txtSex->setText(s->sex);
            if (intoPlan) {
                plan->txtAge2->setText(s->age);
                plan->txtPhysician->setText(s->physician);
            }
            txtAge->setText(s->age);
            txtDoctors->setText(s->physician);
            txtFinalDiagnosis->setPlainText(s->finalDiagnosis);
            txtDCRInstructions->setPlainText(s->instructions);
            txtDCRMedications->setPlainText(s->medications);
            txtCheckUp->setText(s->checkUpTo);
            txtCheckInOn->setText(s->checkUpInOn);
            // m_shown is set only when a sheet exists; clearSheet has already reset it otherwise.
            m_shown = *s;
        }
        // With no stored sheet, Save & Print stays disabled and the boxes keep what startSheet
        // left.
        setSheetValid(s.has_value());
    } catch (const std::exception &e) {
        // A failing read also disables Save & Print before the error is shown.
        setSheetValid(false);
        ShowErrorNotice(e);
    }
}

void frmDCRInstructionMedicationSheet::keepReadSheet()
{
    // Only m_shown is replaced; the boxes keep her typing, so her next save is weighed against the
    // newer stored values.
    readShownAgain([this] {
        if (const std::optional<DischargeSheet> s = ReadDischargeSheet(txtIDnum->text()))
            m_shown = *s;
    });
}

void frmDCRInstructionMedicationSheet::startSheet(const QString &idNum, const QString &name, const QDateTime &admitted,
                                                  const QDateTime &discharged)
{
    // A failing server-date read is shown but does not stop the sheet from starting.
    try {
        GetServerDate();
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
    // Cleared before filling, so nothing of the previous patient stays; this also disables Save &
    // Print until readSheet succeeds.
    clearSheet();
    txtADMDate->setText(ui::formatDate(admitted, QLatin1String(kDate)));
    txtADMTime->setText(ui::formatDate(admitted, QLatin1String(kTime)));
    txtDcrDate->setText(ui::formatDate(discharged, QLatin1String(kDate)));
    txtDcrTime->setText(ui::formatDate(discharged, QLatin1String(kTime)));
    txtIDnum->setText(idNum);
    m_patientName = name;
    showPatient(name);
}

void frmDCRInstructionMedicationSheet::LoadSheetFromChart()
{
    QScopedValueRollback<bool> loading(m_loading, true);
    startSheet(gCurrentChart.admission.idNum, gCurrentChart.patientName, gCurrentChart.admissionDate, gCurrentChart.dischargeDate);
    readSheet(false);
    tabDcr->setTabEnabled(EntryTab, true);
    // The entry tab opens even when readSheet found no sheet.
    tabDcr->setCurrentIndex(EntryTab);
}

void frmDCRInstructionMedicationSheet::PickPatient()
{
    const ui::FlexGrid &g = *mshFlexDcrList;
    const int row = g.Row();
    // Ignores a double-click on a disabled grid (an empty list), on header row 0, or on a row out
    // of range.
    if (!g.isEnabled() || row < 1 || row >= g.Rows())
        return;
    // m_loading keeps the tab changes below from reaching tabClicked.
    QScopedValueRollback<bool> loading(m_loading, true);
    // nothing of the baby shown before may stay, or a save would file it under this one
    plan->clear();
    // The ID, the trimmed name, and the admission and discharge dates come from the picked row
    // through the same column table that filled it.
    startSheet(columns().text(g, row, "IDNum"), columns().text(g, row, "PatientName").trimmed(),
               ui::parseDate(columns().text(g, row, "AdmDate")), ui::parseDate(columns().text(g, row, "DcrDate")));
    plan->txtName->setText(m_patientName);
    readSheet(true);
    // The plan is told whether a stored sheet was read.
    plan->setAdmission(txtIDnum->text(), m_sheetValid);
    try {
        // A failing plan load is shown, but the tabs are still enabled and the entry tab opens.
        plan->LoadHomeCarePlan();
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
    tabDcr->setTabEnabled(EntryTab, true);
    tabDcr->setTabEnabled(PlanTab, true);
    tabDcr->setCurrentIndex(EntryTab);
}

void frmDCRInstructionMedicationSheet::tabClicked(int index)
{
    // Only a switch to the list tab made outside loading reloads the form; every other tab change
    // is ignored.
    if (m_loading || index != ListTab)
        return;
    QScopedValueRollback<bool> loading(m_loading, true);
    // Form_Load already calls Form_Initialize, so it runs twice here before the entry tab is
    // disabled again until a new pick.
    Form_Load();
    Form_Initialize();
    tabDcr->setTabEnabled(EntryTab, false);
}

void frmDCRInstructionMedicationSheet::SaveAndPrint()
{
    if (!m_sheetValid)
        return;
    // The comparison ignores surrounding whitespace, so "Rest " against "Rest" is not a change.
    const auto differs = [](const QString &typed, const QString &loaded) { return typed.trimmed() != loaded.trimmed(); };
    DischargeSheetSave s;
    s.instructions = txtDCRInstructions->toPlainText();
    s.medications = txtDCRMedications->toPlainText();
    s.checkUpTo = txtCheckUp->text();
    s.checkUpInOn = txtCheckInOn->text();
    // Any of the four typed fields differing from m_shown marks the sheet as changed.
    s.changed = differs(s.instructions, m_shown.instructions) || differs(s.medications, m_shown.medications) ||
                differs(s.checkUpTo, m_shown.checkUpTo) || differs(s.checkUpInOn, m_shown.checkUpInOn);
    s.transNum = m_shown.transNum;
    s.shown = m_shown;
    // Both texts must be non-blank; this is checked before anyone is asked to sign in.
    if (s.instructions.trimmed().isEmpty() || s.medications.trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter discharge instructions and discharge medications."), ui::Buttons::OK,
                   ui::Icon::Information, QStringLiteral("Notification"));
        return;
    }
    // A refused sign-in saves nothing.
    if (!SignInToSaveSheet())
        return;
    s.userId = gValidatedUserId;
    try {
        // Built inside the try, so a failure to build it is shown the same way as a failed save.
        s.admission = SheetAdmission(*plan, txtIDnum->text());
        SaveDischargeSheet(s);
    } catch (const db::DbError &e) {
        ShowErrorNotice(e);
        // On a refusal the stored sheet is re-read as the new base while the boxes keep her
        // entries.
        if (e.number() == db::DbError::Refused)
            keepReadSheet(); // told what it holds now; her entries stay
        return;
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return;
    }
    ui::MsgBox(QStringLiteral("Discharge Instructions and Medications successfully saved."), ui::Buttons::OK, ui::Icon::Information,
               QStringLiteral("Notification"));
    try {
        // The preview runs only after a successful save; a report error is shown but the save
        // stands.
        PreviewSheetReport(QStringLiteral("DischargeInstructions_MedicationSheet.rpt"),
                           {txtIDnum->text().trimmed(), gCompany, gAddress1, m_patientName}, QString());
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
    // Form_Load resets the form, which in list mode returns to the list with the entry tab
    // disabled.
    Form_Load();
}
