/*
 * Runs the station's discharge desk: a list tab of patients waiting for discharge, and an entry
 * tab where one of them is discharged, or, when gNurseResultDispositionOnly is set, only has
 * result, disposition and final diagnosis stored. exec and every click back to the list go through
 * Form_Load, which clears all per-patient state, hides the entry tab and reloads the grid. Opening
 * a row by double-click or Enter reads the admission, its stored codes and its final diagnosis
 * into m_admission, the panel and the lists, then shows the entry tab when nurses may discharge.
 * save runs passesChecks, a confirmation and the user sign-in, then SaveDeskDischarge with the
 * admission as read when the row was opened; on success it returns to a fresh list.
 */
#include "discharge/desk/frmDischargeComm.h"
#include "platform/ui/LabelButtons.h"
#include "discharge/DischargePanel.h"
#include "discharge/OneDayOverride.h"
#include "components/search/PatientSearch.h"
#include "foundation/state/Components.h"
#include "discharge/desk/DischargeDeskData.h"
#include "foundation/BabyName.h"
#include "foundation/ErrorNotice.h"
#include "foundation/gate/RefusedSave.h"
#include "foundation/MainWindowHooks.h"
#include "foundation/Globals.h"
#include "foundation/ServerClock.h"
#include "platform/db/DbError.h"
#include "foundation/checks/PatientChecks.h"
#include "foundation/checks/PatientCheckNotices.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "components/KeyPress.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"
#include "platform/ui/Widgets.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The display format fillList applies to the list's four date columns.
const char *const kDateTime = "mm/dd/yyyy hh:mm:ss AM/PM";
// Tab indexes in the order the constructor adds them: the list is 0 and the entry is 1.
enum Tab { ListTab, EntryTab };

// A code looked up from a list's text; a name not in its table is told.
QString told(const QString &code, const char *what)
{
    // An empty code means the name was not found in its table; the user is told, but the empty
    // code is still returned, so each caller decides whether to stop.
    if (code.isEmpty())
        ui::Notify(QStringLiteral("Invalid selection for %1.").arg(QLatin1String(what)), ui::Icon::Critical);
    return code;
}

bool carriesReasons(const QString &disposition)
{
    // Only disposition codes "2" and "5" bring up the reason frame and the reason button; with any
    // other code, cboDisposition_Click hides both and empties the reason and transfer text.
    return disposition == QLatin1String("2") || disposition == QLatin1String("5");
}

} // namespace

const ui::ColumnTable &frmDischargeComm::columns()
{
    // Built once on the first call and shared by every dialog; mshFlexDcrList_DblClick looks up
    // cells by these first names ("IDNum", "RoomID", "AdmDate", ...), so renaming one breaks those
    // lookups.
    static const ui::ColumnTable table{
        {"Selector", QString(), 0, {}},
        {"HospNum", QStringLiteral("HospNum"), 0, Qt::AlignLeft},
        // twins read alike by name: the admission number and the room tell them apart
        {"IDNum", QStringLiteral("IDNum"), 1100, Qt::AlignLeft},
        {"Status", QStringLiteral("Status"), 0, Qt::AlignLeft},
        {"PatientName", QStringLiteral("PatientName"), 2800, Qt::AlignLeft},
        {"Notice Date", QStringLiteral("Notice Date"), 2000, Qt::AlignLeft},
        {"Good Up To", QStringLiteral("Good Up To"), 2000, Qt::AlignLeft},
        {"AdmDate", QStringLiteral("AdmDate"), 0, Qt::AlignLeft},
        {"RoomID", QStringLiteral("RoomID"), 1100, Qt::AlignLeft},
        {"AttendingDr1", QStringLiteral("AttendingDr1"), 0, Qt::AlignLeft},
        {"Billing Date", QStringLiteral("Billing Date"), 2000, Qt::AlignLeft},
    };
    return table;
}

frmDischargeComm::frmDischargeComm(QWidget *parent) : ui::Dialog(parent)
{
    setObjectName(QStringLiteral("frmDischargeComm"));
    setWindowTitle(QStringLiteral("Discharge Menu"));
    auto *title = new QLabel(QStringLiteral("Discharge Menu"), this);
    title->setObjectName(QStringLiteral("lblInfo"));
    title->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 13pt;"));
    lblPatient = new QLabel(this);
    lblPatient->setObjectName(QStringLiteral("lblPatient"));
    imgLegend_1 = exitImage(this, "imgLegend_1", [this] { reject(); });

    tabDcr = new QTabWidget(this);
    tabDcr->setObjectName(QStringLiteral("tabDcr"));
    mshFlexDcrList = new ui::FlexGrid(tabDcr);
    mshFlexDcrList->setObjectName(QStringLiteral("mshFlexDcrList"));
    mshFlexDcrList->setSelectionMode(ui::FlexGrid::Selection::ByRow);
    tabDcr->addTab(mshFlexDcrList, QStringLiteral("List of Patients for Discharge"));

    auto *entry = new QWidget(tabDcr);
    panel = new DischargePanel(DischargePanel::Variant::MainWindow, entry);
    fraFinaldiagnosis = new QGroupBox(QStringLiteral("Final Diagnosis"), entry);
    fraFinaldiagnosis->setObjectName(QStringLiteral("fraFinaldiagnosis"));
    txtFinalDiagnosis = ui::memo(fraFinaldiagnosis, "txtFinalDiagnosis");
    (new QVBoxLayout(fraFinaldiagnosis))->addWidget(txtFinalDiagnosis);
    frmNewDisposition = new QGroupBox(entry);
    frmNewDisposition->setObjectName(QStringLiteral("frmNewDisposition"));
    cboResult = new QComboBox(frmNewDisposition);
    cboResult->setObjectName(QStringLiteral("cboResult"));
    cboDisposition = new QComboBox(frmNewDisposition);
    cboDisposition->setObjectName(QStringLiteral("cboDisposition"));
    // Both lists are editable so a name can be typed; NoInsert keeps typed text out of the items,
    // and the text is later looked up by name in its table.
    for (QComboBox *box : {cboResult, cboDisposition}) {
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
    }
    pctNewReason = new QToolButton(frmNewDisposition);
    pctNewReason->setObjectName(QStringLiteral("pctNewReason"));
    pctNewReason->setText(QStringLiteral("..."));
    auto *lists = new QHBoxLayout(frmNewDisposition);
    lists->addWidget(new QLabel(QStringLiteral("Result:"), frmNewDisposition));
    lists->addWidget(cboResult, 1);
    lists->addWidget(new QLabel(QStringLiteral("Disposition:"), frmNewDisposition));
    lists->addWidget(cboDisposition, 1);
    lists->addWidget(pctNewReason);
    // activated fires only on a choice the user makes, not on setEditText from code, so filling
    // the boxes when a row opens does not trigger the reason handling.
    connect(cboDisposition, &QComboBox::activated, this, &frmDischargeComm::cboDisposition_Click);
    connect(pctNewReason, &QToolButton::clicked, this, &frmDischargeComm::pctNewReason_Click);
    m_labelButtons = new LabelButtons(this);
    lblExit[0] = m_labelButtons->add(entry, "lblExit_0", QStringLiteral("Close"), [this] { lblExit_Click(0); });
    lblExit[1] = m_labelButtons->add(entry, "lblExit_1", QStringLiteral("Discharge"), [this] { lblExit_Click(1); });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(lblExit[1]);
    buttons->addWidget(lblExit[0]);
    auto *entryLayout = new QVBoxLayout(entry);
    entryLayout->addWidget(frmNewDisposition);
    entryLayout->addWidget(panel, 1);
    entryLayout->addWidget(fraFinaldiagnosis);
    entryLayout->addLayout(buttons);
    tabDcr->addTab(entry, QStringLiteral("Discharge Patient"));

    auto *top = new QHBoxLayout;
    top->addWidget(title);
    top->addStretch();
    top->addWidget(lblPatient);
    top->addSpacing(12);
    top->addWidget(imgLegend_1);
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(top);
    outer->addWidget(tabDcr, 1);

    // wide enough for the list's shown columns and the entry's reason frame
    resize(ui::twipsToPixelsX(13200, this), ui::twipsToPixelsY(9000, this));

    // The discharge keys get m_oneDayOverride, a getter for the opened admission number, and save
    // as their action; passesChecks resets the override on every save.
    installDischargeKeys(this, m_oneDayOverride, [this] { return m_idNum; }, [this] { save(); });
    // Text typed into the transfer box is forced to upper case key by key; Enter is swallowed (set
    // to 0) and runs the hospital search instead of reaching the dialog.
    ui::Keys::of(panel->txtTransferTo).onKeyPress([this](int &ascii) {
        ascii = components::clsKeyPress::AllUppers(ascii);
        if (ascii == 13) {
            ascii = 0;
            panel->cmdSearchHosp_Click();
        }
    });
    connect(mshFlexDcrList, &ui::FlexGrid::DblClick, this, &frmDischargeComm::mshFlexDcrList_DblClick);
    // Enter opens her row as the double-click does
    ui::Keys::of(mshFlexDcrList).onKeyDown([this](int &key, int) {
        if (key != ui::KeyCode::Return)
            return;
        // Setting the key to 0 keeps Return from also reaching the dialog's own handling.
        key = 0;
        mshFlexDcrList_DblClick();
    });
    // choosing the list again discards the entries
    connect(tabDcr, &QTabWidget::tabBarClicked, this, [this](int tab) {
        if (tab == ListTab)
            Form_Load();
    });
}

int frmDischargeComm::exec()
{
    // Form_Load comes first, so every showing starts on the list with no patient held.
    Form_Load();
    return ui::Dialog::exec();
}

void frmDischargeComm::Form_Load()
{
    // Every per-patient field is cleared, and m_admission is reset to a default Admission, so
    // nothing from the last opened row can reach a later save.
    m_idNum.clear();
    m_name.clear();
    m_room.clear();
    m_doctor.clear();
    m_diagnosisCopy.clear();
    m_diagnosisShown.reset();
    m_admission = {};
    panel->txtADMDate->clear();
    panel->txtADMTime->clear();
    tabDcr->setCurrentIndex(ListTab);
    // The entry tab stays hidden until a row is opened, and then it appears only when
    // gIsAllowNurseToDischarge is set.
    tabDcr->setTabVisible(EntryTab, false);
    lblPatient->clear();
    lblPatient->hide();
    panel->setIdNum(QString());
    panel->setHospNum(QString());
    panel->clearEntries();
    panel->setFilling(false);
    m_oneDayOverride = false;
    txtFinalDiagnosis->clear();
    // Result-only mode hides two of the panel's text boxes and both date pickers, and renames the
    // save button, the entry tab and the panel's frame to match.
    const bool resultOnly = gNurseResultDispositionOnly;
    for (QWidget *w : {static_cast<QWidget *>(panel->txtLastName[2]), static_cast<QWidget *>(panel->txtLastName[3]),
                       static_cast<QWidget *>(panel->dtpDCR[0]), static_cast<QWidget *>(panel->dtpDCR[1])})
        w->setVisible(!resultOnly);
    lblExit[1]->setText(resultOnly ? QStringLiteral("Save") : QStringLiteral("Discharge"));
    tabDcr->setTabText(EntryTab, resultOnly ? QStringLiteral("Discharge Information") : QStringLiteral("Discharge Patient"));
    panel->Frame2->setTitle(resultOnly ? QStringLiteral("Admission Information") : QStringLiteral("Discharge Information"));
    LoadDischargeList();
    cboResult->setEditText(QString());
    cboDisposition->setEditText(QString());
    // List mode swaps the panel's result and disposition option groups for the two combo boxes in
    // frmNewDisposition.
    m_listMode = IsResultListMode();
    panel->optResults[0]->parentWidget()->setVisible(!m_listMode);
    panel->optDisposition[0]->parentWidget()->setVisible(!m_listMode);
    frmNewDisposition->setVisible(m_listMode);
    pctNewReason->hide();
    // Outside list mode the combo boxes stay hidden and are not refilled.
    if (!m_listMode)
        return;
    try {
        // Both name reads run while the initializer list is built, before either box is touched,
        // so a throw from either leaves both boxes as they were. A table that returns no names
        // also keeps its box's earlier items.
        for (const auto &[box, names] : {std::pair{cboDisposition, DispositionNames()}, std::pair{cboResult, ResultNames()}})
            if (!names.isEmpty()) {
                box->clear();
                box->addItems(names);
                box->setEditText(QString());
            }
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}

void frmDischargeComm::LoadDischargeList()
{
    ui::FlexGrid &g = *mshFlexDcrList;
    g.Clear();
    // Redraw is off while the grid fills and is turned back on in both the success path and the
    // error path.
    g.setRedraw(false);
    columns().apply(g);
    g.setRows(2);
    try {
        // Rows come from ReadDischargeList for gStationCode; the four named date columns are
        // written in kDateTime format.
        ui::fillList(g, columns(), ReadDischargeList(gStationCode), {"Notice Date", "Good Up To", "AdmDate", "Billing Date"},
                     QLatin1String(kDateTime));
    } catch (const std::exception &e) {
        g.setRedraw(true);
        ShowErrorNotice(e);
        return;
    }
    g.setRedraw(true);
}

void frmDischargeComm::mshFlexDcrList_DblClick()
{
    ui::FlexGrid &g = *mshFlexDcrList;
    const int r = g.Row();
    // Row 0 is the heading, so a disabled grid, the heading row or a row past the end opens
    // nothing.
    if (!g.isEnabled() || r < 1 || r >= g.Rows())
        return;
    try {
        GetServerDate();
        txtFinalDiagnosis->clear();
        const QDateTime admitted = ui::parseDate(columns().text(g, r, "AdmDate"));
        m_idNum = columns().text(g, r, "IDNum").trimmed();
        m_room = columns().text(g, r, "RoomID").trimmed();
        m_doctor = columns().text(g, r, "AttendingDr1").trimmed();
        // The diagnosis copy and the shown diagnosis are emptied before any read can throw, so a
        // failed open carries no diagnosis over from the previous patient.
        m_diagnosisCopy.clear();
        m_diagnosisShown.reset();
        // the admission as it stands when her row is opened: what the save holds to
        const std::optional<Admission> admission = ReadAdmission(m_idNum);
        // A missing admission is thrown as NotFound, so it reaches the same error notice as a
        // failed read, and the entry tab is not shown.
        if (!admission)
            throw db::DbError(db::DbError::NotFound, QStringLiteral("The admission %1 was not found.").arg(m_idNum));
        m_admission = *admission;
        // The stored admission's room replaces the grid's RoomID, so the label and the save use
        // the room as stored.
        m_room = admission->room;
        panel->setIdNum(m_idNum);
        panel->setHospNum(columns().text(g, r, "HospNum").trimmed());
        panel->clearEntries();
        panel->setDates(admitted, gServerDate);
        m_name = columns().text(g, r, "PatientName").trimmed();
        showBaby();
        // the stored codes select their options, the disposition's reasons with them
        const StoredCodes codes = ReadStoredCodes(m_idNum);
        // Filling is set before the stored codes select their options; cboDisposition_Click reads
        // it through takeFilling and keeps the reason and transfer text when it was set.
        panel->setFilling(true);
        if (m_listMode) {
            cboDisposition->setEditText(DispositionName(codes.dispositionId));
            cboResult->setEditText(ResultName(codes.resultId));
        }
        // Stored codes are 1-based option indexes: code "3" checks option 2. An empty or
        // non-numeric code converts to 0, gives -1 and checks nothing.
        const int result = codes.resultId.toInt() - 1, disposition = codes.dispositionId.toInt() - 1;
        if (result >= 0 && result < int(panel->optResults.size())) {
            panel->optResults[size_t(result)]->setChecked(true);
        }
        if (disposition >= 0 && disposition < int(panel->optDisposition.size())) {
            panel->optDisposition[size_t(disposition)]->setChecked(true);
        }
        // The final diagnosis is read only for an admission that patientSearch validates.
        // m_diagnosisShown records what was stored, and save passes it on as shownDiagnosis;
        // m_diagnosisCopy refills the box if it is emptied.
        if (patientSearch().ValidateAdmission(m_idNum)) {
            patientSearch().Admission.Refresh();
            m_diagnosisCopy = patientSearch().Admission.History.FinalDiagnosis;
            m_diagnosisShown = m_diagnosisCopy;
            txtFinalDiagnosis->setPlainText(m_diagnosisCopy);
        }
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return;
    }
    // Without gIsAllowNurseToDischarge the row is still loaded and named in the label, but the
    // entry tab stays hidden.
    if (gIsAllowNurseToDischarge) {
        tabDcr->setTabVisible(EntryTab, true);
        tabDcr->setCurrentIndex(EntryTab);
    }
}

void frmDischargeComm::showBaby()
{
    // For example, a name ANNA, admission 123 and room 4B give "ANNA  (123, 4B)".
    lblPatient->setText(m_name + QStringLiteral("  (") + m_idNum + QStringLiteral(", ") + m_room + u')');
    lblPatient->show();
}

void frmDischargeComm::lblExit_Click(int index)
{
    if (index == 0)
        reject();
    else
        save();
}

void frmDischargeComm::cboDisposition_Click()
{
    // The filling flag is taken on every choice; only a choice made after the opening fill clears
    // the reason and transfer text.
    const bool filling = panel->takeFilling();
    if (!filling) {
        panel->txtReason->clear();
        panel->txtTransferTo->clear();
    }
    // A name not in the table gives an empty code, which the user is told about and which then
    // counts as carrying no reasons.
    const QString code = told(DispositionIdByName(cboDisposition->currentText()), "DISPOSITION");
    if (!carriesReasons(code)) {
        pctNewReason->hide();
        panel->frReason->hide();
        panel->txtReason->clear();
        panel->txtTransferTo->clear();
        return;
    }
    panel->colourReasonFrame(code, !filling);
    pctNewReason->show();
}

void frmDischargeComm::pctNewReason_Click()
{
    // Reopens the reason frame for the disposition now in the box, coloured with false as the
    // second argument.
    panel->colourReasonFrame(told(DispositionIdByName(cboDisposition->currentText()), "DISPOSITION"), false);
    panel->frReason->show();
}

// The result and disposition typed or chosen in the lists, each name looked up in its table.
bool frmDischargeComm::listedCodes(QString &result, QString &disposition)
{
    // Blank boxes are caught before any lookup, so the user gets a single request that names both.
    if (cboResult->currentText().trimmed().isEmpty() || cboDisposition->currentText().trimmed().isEmpty()) {
        ui::Notify(QStringLiteral("Please provide RESULT and DISPOSITION."), ui::Icon::Critical);
        return false;
    }
    result = told(ResultIdByName(cboResult->currentText()), "RESULT");
    disposition = told(DispositionIdByName(cboDisposition->currentText()), "DISPOSITION");
    if (result.isEmpty()) {
        told(result, "RESULT");
        return false;
    }
    if (disposition.isEmpty()) {
        told(disposition, "DISPOSITION");
        return false;
    }
    return true;
}

bool frmDischargeComm::passesChecks(QString &result, QString &disposition)
{
    // the override serves the one save that F2 starts
    const bool overridden = std::exchange(m_oneDayOverride, false);
    // The one-day rule stops the save only when the PHIC setting is on, F2 did not override it,
    // the panel says the rule applies, the patient is a valid PHIC patient and has not stayed a
    // day; each later check runs only when the earlier ones pass.
    if (gPHICOneDay && !overridden && panel->oneDayRuleApplies() && IsValidPHICPatient(m_idNum) && !HasStayedOneDay(m_idNum))
        return false;
    // Result-only saves skip the discharge-date check; that mode hides the date pickers.
    if (!gNurseResultDispositionOnly &&
        !DischargePanel::IsValidDischargeDate(panel->dischargeDate(), patientSearch().Admission.AdmissionDate, gServerDate)) {
        ui::Notify(QStringLiteral("Invalid discharge date."), ui::Icon::Warning);
        return false;
    }
    // Line breaks are removed before the blank test, so a box holding only newlines counts as
    // empty; an empty box is refilled from m_diagnosisCopy when a diagnosis was read.
    QString diagnosis = txtFinalDiagnosis->toPlainText();
    diagnosis.remove(u'\n').remove(u'\r');
    if (diagnosis.trimmed().isEmpty()) {
        ui::Notify(QStringLiteral("Please enter FINAL DIAGNOSIS."), ui::Icon::Critical);
        txtFinalDiagnosis->setFocus();
        if (!m_diagnosisCopy.trimmed().isEmpty())
            txtFinalDiagnosis->setPlainText(m_diagnosisCopy);
        return false;
    }
    // List mode takes the codes from the combo boxes and checks reasons against that disposition;
    // otherwise the panel's option groups supply the codes and check them.
    if (m_listMode)
        return listedCodes(result, disposition) && panel->checkReasons(disposition);
    if (!panel->checkCodes())
        return false;
    result = panel->resultCode();
    disposition = panel->dispositionCode();
    return panel->checkReasons();
}

// The nurse signs the save; refused or cancelled, `again` asks whether to try once more.
bool frmDischargeComm::validated(const QString &again)
{
    // Loops until the sign-in succeeds or the user answers anything but Yes to trying again.
    while (!ValidateUser()) {
        if (ui::MsgBox(again, ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Confirmation")) != ui::Answer::Yes)
            return false;
    }
    return true;
}

void frmDischargeComm::save()
{
    const bool resultOnly = gNurseResultDispositionOnly;
    QString result, disposition;
    try {
        // The checks may read the database, so a throw is shown as an error notice and nothing is
        // saved.
        if (!passesChecks(result, disposition))
            return;
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return;
    }
    if (resultOnly) {
        if (!validated(QStringLiteral("Do you really want to save this information?")))
            return;
    } else {
        // A full discharge first asks for a confirmation that names the patient, then asks for the
        // sign-in; result-only goes straight to the sign-in.
        if (ui::MsgBox(QStringLiteral("The patient is about to be discharged. Do you want to proceed?\n\n") + NamedBaby(m_name, m_idNum), ui::Buttons::YesNo,
                       ui::Icon::Critical, QStringLiteral("WARNING")) != ui::Answer::Yes)
            return;
        if (!validated(QStringLiteral("Selected patient will not be discharged. \r\nAre you sure you want to discharge this patient?")))
            return;
    }
    // The save carries m_admission as read when the row was opened and the diagnosis that row
    // showed; the user ID is the trimmed gValidatedUserId.
    DeskSave s;
    s.entry.admission = m_admission;
    s.entry.dischargeDate = panel->dischargeDate();
    s.entry.resultCode = result;
    s.entry.dispositionCode = disposition;
    s.entry.userId = gValidatedUserId.trimmed();
    s.entry.doctorCode = m_doctor;
    s.entry.reason = panel->txtReason->toPlainText();
    s.entry.transferTo = panel->txtTransferTo->text();
    s.finalDiagnosis = txtFinalDiagnosis->toPlainText();
    s.shownDiagnosis = m_diagnosisShown;
    s.stationCode = gStationCode;
    s.resultOnly = resultOnly;
    s.autoBillingDate = gAutoBillingDate;
    bool saved = false;
    try {
        saved = SaveDeskDischarge(s);
    } catch (const std::exception &e) {
        // moved or re-accounted meanwhile: her entries stay, the room shown is hers now
        if (TellFailedSave(e, m_admission)) {
            m_room = m_admission.room;
            showBaby();
        }
        // changed elsewhere: what is stored now is what her next save goes over; her text stays
        if (const auto *refused = dynamic_cast<const db::DbError *>(&e);
            refused && refused->number() == db::DbError::Refused && patientSearch().ValidateAdmission(m_idNum)) {
            patientSearch().Admission.Refresh();
            m_diagnosisShown = patientSearch().Admission.History.FinalDiagnosis;
        }
        // Every failed save returns with the entries left as typed.
        return;
    }
    // A false return from SaveDeskDischarge is reported as a discharge date earlier than the
    // admission; the entries stay.
    if (!saved) {
        ui::Notify(QStringLiteral("The patient was not discharged: the discharge date is before the admission.\n\n")
                   + NamedBaby(m_name, m_idNum));
        return;
    }
    const QString baby = QStringLiteral("\n\n") + NamedBaby(m_name, m_idNum);
    ui::Notify((resultOnly ? QStringLiteral("Information successfully saved.") : QStringLiteral("Patient successfully discharged."))
               + baby);
    // Form_Load returns to a fresh list and drops the patient just saved.
    Form_Load();
    // her row leaves the ward list; a result alone changes none of its rows
    if (!resultOnly)
        WardRowsChanged();
}
