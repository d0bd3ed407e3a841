/*
 * Drives the newer modal discharge sheet, which has a list tab, an entry tab holding the
 * instructions and the medicine grid, and a home care plan tab. Form_Load resets through
 * ResetDischargeSheet. That either fills the form from the chart's admission in chartFill, or
 * enables only the list, where a double-click runs PickPatient. Both paths call clearAll first;
 * LoadDischargeSheet then fills the boxes, keeps the read sheet in m_shown, and loads the plan and
 * the drug grid. SaveDischargeSheet builds a NewerSheetSave from the boxes, m_shown and the grid.
 * m_loading stops tab changes made during a load from resetting the form again.
 */
#include "records/sheetnew/frmDCRInstructionMedicationSheetNew.h"
#include "components/search/PatientSearch.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/ServerClock.h"
#include "foundation/exams/DoctorLookUp.h"
#include "foundation/settings/Parameters.h"
#include "foundation/state/Components.h"
#include "foundation/state/RequestGate.h"
#include "platform/db/DbError.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/Keys.h"
#include "platform/ui/LabelButtons.h"
#include "platform/ui/Widgets.h"
#include "records/DischargeSheetData.h"
#include "records/HomeCarePlanTab.h"
#include "records/SheetAdmission.h"
#include "records/SheetLayout.h"
#include "records/SheetList.h"
#include "records/SheetReports.h"
#include "records/ShownAgain.h"
#include "records/SheetSignIn.h"
#include "records/sheetnew/DischargeDrugGrid.h"
#include "records/sheetnew/NewerSheetData.h"
#include "foundation/state/answers/SignInAnswers.h"
#include "platform/ui/MessageBox.h"

#include <QDateEdit>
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

// These pictures go to ui::formatDate, so each admission or discharge moment is split across a
// date box and a time box.
const char *const kDatePicture = "mm/dd/yyyy";
const char *const kTimePicture = "hh:mm:ss AM/PM";

// The parameter is read on every call, so each arrangement check follows its current value.
bool allowPrintDraft()
{
    return gParameters().AllowPrintHCPDraft();
}

} // namespace

frmDCRInstructionMedicationSheetNew::frmDCRInstructionMedicationSheetNew(QWidget *parent) : ui::Dialog(parent)
{
    setObjectName(QStringLiteral("frmDCRInstructionMedicationSheetNew"));
    setWindowTitle(QString());
    const SheetBanner banner = sheetBanner(this, QStringLiteral("Discharge Instructions & Medications Sheet / Home Care Plan"));
    lblInfo = banner.title;
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    imgPatient = banner.imgPatient;
    lblPatient = banner.lblPatient;
    imgLegend_1 = banner.imgLegend_1;

    tabDcr = new QTabWidget(this);
    tabDcr->setObjectName(QStringLiteral("tabDcr"));
    labelButtons = new LabelButtons(this);
    tabDcr->addTab(sheetListPage(this, mshFlexDcrList, cmdRefreshList), QStringLiteral("List of Patients for Discharge or Discharged Today"));
    connect(cmdRefreshList, &QPushButton::clicked, this, &frmDCRInstructionMedicationSheetNew::Form_Load);
    connect(mshFlexDcrList, &ui::FlexGrid::DblClick, this, &frmDCRInstructionMedicationSheetNew::PickPatient);
    tabDcr->addTab(buildEntry(), QStringLiteral("Discharge Instructions && Medications Sheet Entry"));
    plan = new HomeCarePlanTab(tabDcr);
    tabDcr->addTab(plan, QStringLiteral("Home Care Plan"));
    connect(tabDcr, &QTabWidget::currentChanged, this, &frmDCRInstructionMedicationSheetNew::tabClicked);

    // this form's plan is saved through its option labels, which close the form
    for (QPushButton *b : {plan->cmdSave, plan->cmdSavePrint, plan->cmdClose})
        b->hide();
    plan->setFailureBox(ui::Icon::Critical, QStringLiteral("Warning"));
    // Each label is stored under its Option index, so setArrangement can switch Save & Print and
    // Save As Draft on both tabs together.
    lblHomeCare[Close] = labelButtons->add(plan, "lblHomeCare_0", QStringLiteral("Close"), [this] { reject(); });
    lblHomeCare[SaveAndPrint] =
        labelButtons->add(plan, "lblHomeCare_1", QStringLiteral("Save & Print"), [this] { SaveHomeCarePlan(true); });
    lblHomeCare[SaveAsDraft] =
        labelButtons->add(plan, "lblHomeCare_2", QStringLiteral("Save As Draft"), [this] { SaveHomeCarePlan(false); });
    auto *planOptions = new QHBoxLayout;
    planOptions->addStretch();
    for (QLabel *l : {lblHomeCare[SaveAndPrint], lblHomeCare[SaveAsDraft], lblHomeCare[Close]})
        planOptions->addWidget(l);
    static_cast<QVBoxLayout *>(plan->layout())->addLayout(planOptions);

    // the look-up of the plan's follow-up doctor starts from what is typed
    disconnect(plan->cmdShowdoctor, &QPushButton::clicked, plan, nullptr);
    connect(plan->cmdShowdoctor, &QPushButton::clicked, this, [this] {
        if (lookUpDoctor(plan->txtDoc))
            ui::focusNext(plan->cmdShowdoctor);
    });
    // Enter (13) is consumed by setting it to 0. Focus leaves the box only after a successful
    // look-up, so a look-up that finds nothing keeps the nurse in the box.
    ui::Keys::of(plan->txtDoc).onKeyPress([this](int &ascii) {
        if (ascii != 13)
            return;
        ascii = 0;
        if (lookUpDoctor(plan->txtDoc))
            ui::focusNext(plan->txtDoc);
    });

    auto *outer = new QVBoxLayout(this);
    outer->addLayout(banner.row);
    outer->addWidget(tabDcr, 1);
    // The form starts in the print arrangement; Form_Load and the loaders may switch it
    // afterwards.
    setArrangement(true);
}

QWidget *frmDCRInstructionMedicationSheetNew::buildEntry()
{
    auto *page = new QWidget(this);
    QGroupBox *info = sheetPatientFrame(page, *this);
    txtCheckUp = ui::textBox(page, "txtCheckUp", kAnyLength);
    cmdSearchDoctor = ui::button(page, "cmdSearchDoctor", QStringLiteral("Show All Doctors"));
    dtpFollowUp = ui::datePicker(page, "dtpFollowUp");
    txtFollowUpText = ui::textBox(page, "txtFollowUpText", kAnyLength);
    txtFollowUpText->hide();
    txtDiet = ui::textBox(page, "txtDiet", kAnyLength);
    SSTab2 = new QTabWidget(page);
    SSTab2->setObjectName(QStringLiteral("SSTab2"));
    txtDCRInstructions = ui::memo(page, "txtDCRInstructions");
    txtDCRInstructions->setAcceptRichText(true);
    SSTab2->addTab(framed(QStringLiteral("Discharge Instructions"), txtDCRInstructions, SSTab2), QStringLiteral("SPECIAL INSTRUCTIONS"));
    drugs = new DischargeDrugGrid(SSTab2);
    SSTab2->addTab(drugs, QStringLiteral("DISCHARGE MEDICATIONS"));
    // Opening the medicines page (index 1) puts the grid's editor on column 1 of row 1, the first
    // row below the heading.
    connect(SSTab2, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1)
            drugs->PlaceDrugEditor(1, 1);
    });
    lblExit[Close] = labelButtons->add(page, "lblExit_0", QStringLiteral("Close"), [this] { reject(); });
    lblExit[SaveAndPrint] = labelButtons->add(page, "lblExit_1", QStringLiteral("Save & Print"), [this] { SaveDischargeSheet(true); });
    lblExit[SaveAsDraft] = labelButtons->add(page, "lblExit_2", QStringLiteral("Save as Draft"), [this] { SaveDischargeSheet(false); });

    connect(cmdSearchDoctor, &QPushButton::clicked, this, [this] {
        if (lookUpDoctor(txtCheckUp))
            ui::focusNext(cmdSearchDoctor);
    });
    // Here the focus rule is the reverse of the plan box: a chosen doctor keeps focus in
    // txtCheckUp, while a look-up that finds none moves focus on.
    ui::Keys::of(txtCheckUp).onKeyPress([this](int &ascii) {
        if (ascii != 13)
            return;
        ascii = 0;
        if (lookUpDoctor(txtCheckUp))
            txtCheckUp->setFocus();
        else
            ui::focusNext(txtCheckUp);
    });


    auto *followUp = new QHBoxLayout;
    followUp->addWidget(ui::label(QStringLiteral("Follow-up/Check-up with"), txtCheckUp));
    followUp->addWidget(txtCheckUp, 2);
    followUp->addWidget(cmdSearchDoctor);
    followUp->addWidget(ui::label(QStringLiteral("On/In"), dtpFollowUp));
    followUp->addWidget(dtpFollowUp);
    followUp->addWidget(txtFollowUpText, 1);
    followUp->addWidget(ui::label(QStringLiteral("Diet:"), txtDiet));
    followUp->addWidget(txtDiet, 1);
    auto *options = new QHBoxLayout;
    options->addStretch();
    for (QLabel *l : {lblExit[SaveAndPrint], lblExit[SaveAsDraft], lblExit[Close]})
        options->addWidget(l);
    auto *l = new QVBoxLayout(page);
    l->addWidget(info);
    l->addLayout(followUp);
    l->addWidget(SSTab2, 1);
    l->addLayout(options);
    return page;
}

// Shows exactly one save option on each tab, Save & Print when print is true and Save As Draft
// otherwise. m_print records the choice for printArrangement.
void frmDCRInstructionMedicationSheetNew::setArrangement(bool print)
{
    m_print = print;
    lblExit[SaveAndPrint]->setVisible(print);
    lblHomeCare[SaveAndPrint]->setVisible(print);
    lblExit[SaveAsDraft]->setVisible(!print);
    lblHomeCare[SaveAsDraft]->setVisible(!print);
}

void frmDCRInstructionMedicationSheetNew::setDraftArrangement()
{
    setArrangement(allowPrintDraft());
}

void frmDCRInstructionMedicationSheetNew::showPatient(const QString &name)
{
    lblPatient->setText(name);
    lblPatient->setVisible(!name.isEmpty());
    imgPatient->setVisible(!name.isEmpty());
}

void frmDCRInstructionMedicationSheetNew::showToday()
{
    plan->showToday();
    dtpFollowUp->setDateTime(gServerDate);
}

void frmDCRInstructionMedicationSheetNew::showFollowUp(const QString &stored)
{
    const QDateTime onIn = ui::parseDate(stored);
    // a day only: a time or words the picker would drop stay as stored
    const bool asText = !stored.trimmed().isEmpty() && (!onIn.isValid() || onIn.time() != QTime(0, 0));
    // A stored value that parses to midnight goes into the picker. One with a time of day, or one
    // that does not parse, is shown as text with the picker hidden. An empty value shows the
    // picker and leaves its date unchanged. Because followUpAsText reads this visibility, the
    // choice also decides how sheetChanged and SaveDischargeSheet treat the follow-up.
    if (onIn.isValid() && !asText)
        dtpFollowUp->setDateTime(onIn);
    txtFollowUpText->setText(asText ? stored : QString());
    txtFollowUpText->setVisible(asText);
    dtpFollowUp->setVisible(!asText);
}

void frmDCRInstructionMedicationSheetNew::clearAll()
{
    // m_shown is emptied first, so a save made before the next sheet is read is weighed against no
    // stored sheet.
    m_shown = {};
    for (QLineEdit *box : {txtIDnum, txtSex, txtAge, txtCS, txtDoctors, txtADMDate, txtADMTime, txtDcrDate, txtDcrTime, txtCheckUp, txtDiet})
        box->clear();
    for (QTextEdit *box : {txtFinalDiagnosis, txtDCRInstructions})
        box->clear();
    plan->clear(); // also no admission to save under
    drugs->clear();
    showToday();
    showFollowUp(QString());
    showPatient(QString());
}

void frmDCRInstructionMedicationSheetNew::Form_Load()
{
    // m_loading stays true for the whole load, so the tab changes the reset makes do not trigger
    // tabClicked's reset. The rollback restores the earlier value on return.
    QScopedValueRollback<bool> loading(m_loading, true);
    ResetDischargeSheet();
    if (!gDcrFromChart)
        LoadDischargeSheetList();
    if (allowPrintDraft())
        setArrangement(true);
}

void frmDCRInstructionMedicationSheetNew::ResetDischargeSheet()
{
    QScopedValueRollback<bool> loading(m_loading, true);
    clearAll();
    tabDcr->setCurrentIndex(ListTab);
    // In chart mode the list is never shown; chartFill enables the entry and plan tabs itself.
    if (gDcrFromChart) {
        chartFill();
    } else {
        tabDcr->setTabEnabled(ListTab, true);
        tabDcr->setTabEnabled(EntryTab, false);
        tabDcr->setTabEnabled(PlanTab, false);
    }
    if (allowPrintDraft())
        setArrangement(true);
}

void frmDCRInstructionMedicationSheetNew::chartFill()
{
    try {
        GetServerDate();
        showToday();
        if (!gPatientSearch)
            throw db::DbError(db::DbError::General, QStringLiteral("The patient component is not running."));
        components::AdmissionRecord &adm = gPatientSearch->Admission;
        adm.Refresh();
        QString idNum = m_idNo;
        if (gPatientSearch->ValidateAdmission(idNum)) {
            const components::PatientRecord &p = adm.Patient;
            plan->txtName->setText(p.Lastname.trimmed() + QStringLiteral(", ") + p.FirstName.trimmed() + u' ' + p.MiddleName.trimmed());
            txtSex->setText(p.Sex);
            txtCS->setText(p.CivilStatus.Description);
            txtFinalDiagnosis->setPlainText(adm.History.admittingdiagnosis);
            txtAge->setText(adm.Age());
            plan->txtAge2->setText(adm.Age());
            txtIDnum->setText(adm.IDNumber);
            plan->setAdmission(adm.IDNumber, true);
            txtADMDate->setText(ui::formatDate(adm.AdmissionDate, QLatin1String(kDatePicture))); // the time has its own box
            txtADMTime->setText(ui::formatDate(adm.AdmissionDate, QLatin1String(kTimePicture)));
            if (adm.DischargeDate.isValid()) {
                txtDcrDate->setText(ui::formatDate(adm.DischargeDate, QLatin1String(kDatePicture)));
                txtDcrTime->setText(ui::formatDate(adm.DischargeDate, QLatin1String(kTimePicture)));
            }
            // The name is used only when the attending doctor has a code; otherwise both doctor
            // boxes are emptied.
            const QString doctor = adm.AttendingDoctor1.Code.isEmpty() ? QString() : adm.AttendingDoctor1.CompleteName;
            txtDoctors->setText(doctor);
            plan->txtPhysician->setText(doctor);
            LoadDischargeSheet();
        }
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
    // These lines run after the catch, so a failed read still opens the entry and plan tabs with
    // whatever had been filled, in the draft arrangement.
    tabDcr->setTabEnabled(ListTab, false);
    tabDcr->setTabEnabled(EntryTab, true);
    tabDcr->setTabEnabled(PlanTab, true);
    tabDcr->setCurrentIndex(EntryTab);
    setArrangement(false);
    // the sheet names the chart's baby it was loaded for
    showPatient(txtIDnum->text().isEmpty() ? QString() : plan->txtName->text());
}

void frmDCRInstructionMedicationSheetNew::LoadDischargeSheetList()
{
    try {
        FillSheetList(*mshFlexDcrList);
        setArrangement(true);
        GetServerDate();
        showToday();
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
    // Whatever the list load did, the print arrangement is forced whenever printing drafts is
    // allowed.
    if (allowPrintDraft())
        setArrangement(true);
}

void frmDCRInstructionMedicationSheetNew::LoadDischargeSheet()
{
    // An exception from this read skips the plan and grid loads and reaches the caller. Without a
    // stored sheet the boxes keep what the caller filled, and m_shown stays as clearAll left it.
    const std::optional<DischargeSheet> s = ReadDischargeSheet(txtIDnum->text());
    if (s) {
        txtCS->setText(s->civilStatus);
        txtSex->setText(s->sex);
        txtAge->setText(s->age);
        plan->txtAge2->setText(s->age);
        txtDoctors->setText(s->physician);
        plan->txtPhysician->setText(s->physician);
        txtFinalDiagnosis->setPlainText(s->finalDiagnosis);
        txtDCRInstructions->setPlainText(s->instructions);
        txtCheckUp->setText(s->checkUpTo);
        plan->txtDoc->setText(s->checkUpTo);
        showFollowUp(s->checkUpInOn);
        // The diet box is filled only when the sheet holds a diet; otherwise it stays as clearAll
        // left it.
        if (s->diet)
            txtDiet->setText(*s->diet);
        m_shown = *s;
    }
    plan->LoadHomeCarePlan(false); // the plan keeps no follow-up doctor of its own
    drugs->LoadDischargeMedications(txtIDnum->text());
}

void frmDCRInstructionMedicationSheetNew::keepStoredNow()
{
    // Only what counts as shown is replaced. If no sheet is stored now, m_shown keeps its earlier
    // value, and the grid's shown rows are always read again, so a retried save is weighed against
    // the current rows.
    readShownAgain([this] {
        if (const std::optional<DischargeSheet> s = ReadDischargeSheet(txtIDnum->text()))
            m_shown = *s;
        drugs->readShown(txtIDnum->text());
    });
}

void frmDCRInstructionMedicationSheetNew::PickPatient()
{
    const ui::FlexGrid &g = *mshFlexDcrList;
    const int row = g.Row();
    // Row 0 is the heading. A disabled grid, or a row outside 1 to Rows()-1, does nothing.
    if (!g.isEnabled() || row < 1 || row >= g.Rows())
        return;
    QScopedValueRollback<bool> loading(m_loading, true);
    const ui::ColumnTable &columns = sheetListColumns();
    // A failing server-date read is reported but does not stop the load.
    try {
        GetServerDate();
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
    // nothing of the baby shown before may stay, or a save would file it under this one
    clearAll();
    const QDateTime admitted = ui::parseDate(columns.text(g, row, "AdmDate"));
    const QDateTime discharged = ui::parseDate(columns.text(g, row, "DcrDate"));
    txtADMDate->setText(ui::formatDate(admitted, QLatin1String(kDatePicture)));
    txtADMTime->setText(ui::formatDate(admitted, QLatin1String(kTimePicture)));
    txtDcrDate->setText(ui::formatDate(discharged, QLatin1String(kDatePicture)));
    txtDcrTime->setText(ui::formatDate(discharged, QLatin1String(kTimePicture)));
    const QString idNum = columns.text(g, row, "IDNum");
    const QString name = columns.text(g, row, "PatientName").trimmed();
    txtIDnum->setText(idNum);
    showPatient(name);
    plan->txtName->setText(name);
    plan->setAdmission(idNum, true);
    // A failed load is reported, and the plan's admission is set again with false; the entry and
    // plan tabs still open.
    try {
        LoadDischargeSheet();
    } catch (const std::exception &e) {
        plan->setAdmission(idNum, false);
        ShowErrorNotice(e);
    }
    tabDcr->setTabEnabled(EntryTab, true);
    tabDcr->setTabEnabled(PlanTab, true);
    tabDcr->setCurrentIndex(EntryTab);
}

void frmDCRInstructionMedicationSheetNew::tabClicked(int index)
{
    // Only a switch to the list tab outside a load resets the form. ResetDischargeSheet's own
    // setCurrentIndex runs while m_loading is true and returns here at once.
    if (m_loading || index != ListTab)
        return;
    ResetDischargeSheet();
    if (gDcrFromChart) {
        tabDcr->setTabEnabled(EntryTab, true);
        setDraftArrangement();
    } else {
        tabDcr->setTabEnabled(EntryTab, false);
    }
    if (allowPrintDraft())
        setArrangement(true);
}

// The typed text is where the search starts. A chosen doctor replaces it, finding none leaves it,
// and a failing search is reported and counts as none.
bool frmDCRInstructionMedicationSheetNew::lookUpDoctor(QLineEdit *box)
{
    try {
        if (const std::optional<FoundDoctor> doctor = FindDoctor(box->text())) {
            box->setText(doctor->name);
            return true;
        }
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
    return false;
}

void frmDCRInstructionMedicationSheetNew::SaveHomeCarePlan(bool print)
{
    if (plan->SaveAndTell(print))
        accept();
}

bool frmDCRInstructionMedicationSheetNew::sheetChanged() const
{
    // Only the instructions, check-up doctor and follow-up are weighed here; the diet and the
    // medicines are not.
    const auto differs = [](const QString &typed, const QString &kept) { return typed.trimmed() != kept.trimmed(); };
    if (differs(txtDCRInstructions->toPlainText(), m_shown.instructions) || differs(txtCheckUp->text(), m_shown.checkUpTo))
        return true;
    if (followUpAsText())
        return txtFollowUpText->text() != m_shown.checkUpInOn;
    // the follow-up is a day: the same day kept in another form is no change
    const QDateTime keptOnIn = ui::parseDate(m_shown.checkUpInOn);
    // A stored value on the picker's day counts as unchanged whatever its time. A stored value
    // that does not parse, including an empty one, always counts as changed.
    return !keptOnIn.isValid() || keptOnIn.date() != dtpFollowUp->date();
}

void frmDCRInstructionMedicationSheetNew::SaveDischargeSheet(bool print)
{
    NewerSheetSave s;
    // This is weighed before anything else is read, against m_shown as last loaded or re-read.
    s.changed = sheetChanged();
    s.instructions = txtDCRInstructions->toPlainText();
    // Blank instructions stop the save before sign-in, so nothing is asked of the nurse.
    if (s.instructions.trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter discharge instructions."), ui::Buttons::OK, ui::Icon::Information,
                   QStringLiteral("Notification"));
        return;
    }
    if (!SignInToSaveSheet())
        return;
    s.checkUpTo = txtCheckUp->text();
    s.followUp = dtpFollowUp->date();
    if (followUpAsText())
        s.followUpText = txtFollowUpText->text();
    s.transNum = m_shown.transNum;
    s.diet = txtDiet->text();
    s.userId = gValidatedUserId;
    s.drugs = drugs->rows();
    s.withRemarks = drugs->keepsRemarks();
    s.shownSheet = m_shown;
    s.shownDrugs = drugs->shown();
    try {
        // SheetAdmission sits inside the try, so its failure is reported like a failed save and
        // the entries stay.
        s.admission = SheetAdmission(*plan, txtIDnum->text());
        SaveNewerSheet(s);
    } catch (const db::DbError &e) {
        ShowErrorNotice(e);
        // Only a refusal re-reads the stored values; any other failure leaves m_shown as it was.
        if (e.number() == db::DbError::Refused)
            keepStoredNow(); // told what they hold now; her entries stay
        return;
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return;
    }
    ui::MsgBox(QStringLiteral("Discharge Instructions and Medications successfully saved."), ui::Buttons::OK, ui::Icon::Information,
               QStringLiteral("Notification"));
    // A draft closes the form. A print previews the report with the admission number, company and
    // address.
    if (!print) {
        accept();
        return;
    }
    try {
        PreviewSheetReport(QStringLiteral("DischargeInstructions_MedicationSheetNew.rpt"), {s.admission.idNum, gCompany, gAddress1},
                           QString());
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
    // This runs even when the preview fails, and reloads the form from the list or, in chart mode,
    // from m_idNo.
    Form_Load();
}

void ShowNewerDischargeSheet(const QString &idNum)
{
    // SetIDNo must come before Form_Load, which reads m_idNo in chart mode; exec blocks until the
    // form closes.
    frmDCRInstructionMedicationSheetNew f;
    f.SetIDNo(idNum);
    f.Form_Load();
    f.exec();
}
