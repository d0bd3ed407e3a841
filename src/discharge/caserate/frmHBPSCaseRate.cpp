/*
 * A modal dialog for entering, sending or revoking the case-rate discharge order of the current
 * chart's admission. The constructor builds every frame in tab order, lays them out, then wires
 * signals and clocks. exec runs Form_Load, which validates the admission, shows either the fee and
 * procedure grids or the typed boxes, fills the ICD grid when that setting is on, and then lets
 * Check_Notice fill the controls from a saved notice (or showToday default them). m_loading is
 * raised around every fill done by the code so the date-bound checks wired in connectControls stay
 * quiet. revoke confirms the user, calls RevokeCaseRateOrder and closes the dialog.
 */
#include "discharge/caserate/frmHBPSCaseRate.h"
#include "foundation/state/ClientRules.h"
#include "discharge/DischargeData.h"
#include "foundation/BabyBanner.h"
#include "foundation/BabyName.h"
#include "components/CurrentUser.h"
#include "components/KeyPress.h"
#include "components/search/PatientSearch.h"
#include "foundation/state/Components.h"
#include "discharge/caserate/CaseRateLayout.h"
#include "discharge/caserate/CaseRateLookups.h"
#include "discharge/caserate/CaseRateOrderData.h"
#include "discharge/caserate/frmSpecificDiagnosis.h"
#include "discharge/caserate/frmSpecificProcedure.h"
#include "discharge/order/DischargeOrderData.h"
#include "discharge/order/NoticeStatus.h"
#include "discharge/order/OrderSteps.h"
#include "discharge/order/OrderWidgets.h"
#include "foundation/BackgroundWork.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/ServerClock.h"
#include "foundation/settings/Parameters.h"
#include "foundation/state/chart/CurrentChart.h"
#include "foundation/state/RequestGate.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "platform/db/DbError.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MarkPictures.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TextWidths.h"
#include "platform/ui/Units.h"
#include "platform/ui/Widgets.h"
#include "records/frmDCRInstructionMedicationSheet.h"
#include "records/sheetnew/frmDCRInstructionMedicationSheetNew.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScopedValueRollback>
#include <QStackedLayout>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using ui::kNotification;
// Pattern handed to ui::formatDate for the billing and notice panels and for the server clock
// label.
const QString kStamp = QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM");

// Each helper below creates its widget owned by `parent` and sets its object name from `name`.
QGroupBox *frame(QWidget *parent, const char *name, const QString &caption)
{
    auto *g = new QGroupBox(caption, parent);
    g->setObjectName(QLatin1String(name));
    return g;
}

QLabel *label(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

// autoFillBackground is needed because a QLabel does not paint its palette's Window colour
// otherwise, so the case-rate colour would not show.
QLabel *legend(QWidget *parent, const char *name, const QString &text, ui::OleColor back)
{
    QLabel *l = label(parent, name, text);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, ui::toQColor(back));
    l->setPalette(p);
    return l;
}

// Editors start hidden; a grid places one over a cell only while that cell is being typed into.
QLineEdit *cellEditor(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->hide();
    return e;
}

ui::FlexGrid *grid(QWidget *parent, const char *name)
{
    auto *g = new ui::FlexGrid(parent);
    g->setObjectName(QLatin1String(name));
    return g;
}

} // namespace

// The build steps must run before layOut, which places their frames, and before the connect steps,
// which dereference the built widgets and skip only the typed boxes that may be null.
frmHBPSCaseRate::frmHBPSCaseRate()
{
    setObjectName(QStringLiteral("frmHBPSCaseRate"));
    setWindowTitle(QStringLiteral("Discharge Order"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // the controls are made in their tab order
    const Bands bands = buildBands();
    buildDiagnosisFrame();
    buildOperationFrames();
    buildUnderBand();
    buildCheckList();
    buildDischargeFrames();
    buildButtons();
    layOut(bands);
    buildMenu();
    connectDiagnosisGrid();
    connectControls();
    startClocks();
}

frmHBPSCaseRate::Bands frmHBPSCaseRate::buildBands()
{
    // Taller than a ward laptop's work area: the bands scroll, the buttons and the status
    // bar stay in view. The scroll area and the stack below take their parts while still
    // empty: each lays out what it takes at once, a pass the window's showing makes again.
    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("fraOrder"));
    QScrollArea *bodyScroll = ui::scrollingBody(body, this);

    // The top band: the diagnosis frame covers the operation and fee frames when shown.
    auto *topBand = new QWidget(this);
    // StackAll keeps the under band and Frame6 both visible, one over the other, so Frame6 covers
    // the band instead of replacing it; making Frame6 current puts it on top.
    auto *stack = new QStackedLayout(topBand);
    stack->setStackingMode(QStackedLayout::StackAll);
    underBand = new QWidget(this);
    Frame6 = frame(this, "Frame6", QStringLiteral("Final Diagnosis (ICD)"));
    // Filled background so the operation and fee controls under it do not show through the
    // diagnosis frame.
    Frame6->setAutoFillBackground(true);
    stack->addWidget(underBand);
    stack->addWidget(Frame6);
    stack->setCurrentWidget(Frame6);
    return {body, bodyScroll, topBand};
}

void frmHBPSCaseRate::buildDiagnosisFrame()
{
    mshflxICD = grid(Frame6, "mshflxICD");
    txtDiagEntry = cellEditor(mshflxICD, "txtDiagEntry");
    // Only one search button is made here; cmdICDSearch_Click uses its index as an offset from the
    // grid's top visible row.
    cmdICDSearch.push_back(ui::button(mshflxICD, "cmdICDSearch_0", QStringLiteral("...")));
    cmdICDSearch[0]->setEnabled(false);
    cmdICDSearch[0]->hide();
    Label7 = {label(Frame6, "Label7_0", QStringLiteral("LEGEND:")),
              legend(Frame6, "Label7_1", QStringLiteral("           PHIC First Case Rate"), kFirstCaseRateColour),
              legend(Frame6, "Label7_2", QStringLiteral("           PHIC Second Case Rate"), kSecondCaseRateColour)};
    Label6 = label(Frame6, "Label6", QStringLiteral("NOTE: Right-click on diagnosis to tag as PHIC First Case Rate or Second Case Rate."));
    Label11 = label(Frame6, "Label11", QStringLiteral("Total PhilHealth Benefit"));
    Label12 = {label(Frame6, "Label12_0", QStringLiteral("Total Hospital Fee      :")),
               label(Frame6, "Label12_1", QStringLiteral("Total Professional Fee :"))};
    lblHF = label(Frame6, "lblHF", QString());
    lblPF = label(Frame6, "lblPF", QString());
    // The grid spans all six columns; the legend and the hospital-fee total share row 1 and the
    // note and the professional-fee total share row 2; the stretch on row 0 gives the grid all
    // spare height.
    auto *icd = new QGridLayout(Frame6);
    icd->addWidget(mshflxICD, 0, 0, 1, 6);
    icd->addWidget(Label7[0], 1, 0);
    icd->addWidget(Label7[1], 1, 1);
    icd->addWidget(Label7[2], 1, 2);
    icd->addWidget(Label11, 1, 3);
    icd->addWidget(Label12[0], 1, 4);
    icd->addWidget(lblHF, 1, 5);
    icd->addWidget(Label6, 2, 0, 1, 3);
    icd->addWidget(Label12[1], 2, 4);
    icd->addWidget(lblPF, 2, 5);
    icd->setRowStretch(0, 1);
}

void frmHBPSCaseRate::buildOperationFrames()
{
    // Where the grids stand in for the typed boxes, those are never shown nor read: not built
    // (they were a fifth of the form's opening).
    const bool typed = typedOrderEntries();
    // Frame2 is always built, so its layout stays empty when typed entries are off; txtOperation,
    // dtpOperation, dtpOperTime and txtMedicalFees then stay null, and every later use tests for
    // that.
    Frame2 = frame(this, "Frame2", QStringLiteral("Operation Information"));
    auto *operation = new QGridLayout(Frame2);
    if (typed) {
        txtOperation = ui::memo(Frame2, "txtOperation");
        dtpOperation = ui::datePicker(Frame2, "dtpOperation");
        dtpOperTime = orderTimePicker(Frame2, "dtpOperTime");
        operation->addWidget(ui::label(QStringLiteral("Operation Procedure "), txtOperation), 0, 0, 1, 2);
        operation->addWidget(txtOperation, 1, 0, 1, 2);
        operation->addWidget(ui::label(QStringLiteral("Operation Date"), dtpOperation), 2, 0);
        operation->addWidget(dtpOperation, 2, 1);
        operation->addWidget(ui::label(QStringLiteral("Operation Time"), dtpOperTime), 3, 0);
        operation->addWidget(dtpOperTime, 3, 1);
    }

    frmNewOR = frame(this, "frmNewOR", QStringLiteral("Operation Information"));
    flxRVS = grid(frmNewOR, "flxRVS");
    txtOREntry = cellEditor(flxRVS, "txtOREntry");
    // Index 0 is Save, which starts disabled; index 1 is Edit.
    cmdEdit = {ui::button(frmNewOR, "cmdEdit_0", QStringLiteral("Save")), ui::button(frmNewOR, "cmdEdit_1", QStringLiteral("Edit"))};
    cmdEdit[0]->setEnabled(false);
    frmNewOR->setAutoFillBackground(true);
    auto *newOR = new QGridLayout(frmNewOR);
    newOR->addWidget(flxRVS, 0, 0, 1, 3);
    newOR->addWidget(cmdEdit[1], 1, 1);
    newOR->addWidget(cmdEdit[0], 1, 2);
    newOR->setColumnStretch(0, 1);

    Frame4 = frame(this, "Frame4", QStringLiteral("Professional Fees"));
    if (typed)
        txtMedicalFees = ui::memo(Frame4, "txtMedicalFees");
    lblMed = label(Frame4, "lblMed", QStringLiteral("Doctor's Name                                   Amount"));
    auto *fees = new QVBoxLayout(Frame4);
    fees->addWidget(lblMed);
    if (typed)
        fees->addWidget(txtMedicalFees);
}

void frmHBPSCaseRate::buildUnderBand()
{
    // No starts checked, so a new order begins without an operation.
    optWithOperation = {new QRadioButton(QStringLiteral("Yes"), underBand), new QRadioButton(QStringLiteral("No"), underBand)};
    optWithOperation[0]->setObjectName(QStringLiteral("optWithOperation_0"));
    optWithOperation[1]->setObjectName(QStringLiteral("optWithOperation_1"));
    optWithOperation[1]->setChecked(true);
    Label4 = label(underBand, "Label4", QStringLiteral("With Operation?"));
    // Hidden, but Check_Notice still sets its check state from the saved notice.
    chkNoOperation = new QCheckBox(QStringLiteral("NONE"), underBand);
    chkNoOperation->setObjectName(QStringLiteral("chkNoOperation"));
    chkNoOperation->hide();
    auto *question = new QHBoxLayout;
    question->addWidget(Label4);
    question->addWidget(optWithOperation[0]);
    question->addWidget(optWithOperation[1]);
    question->addStretch(1);
    auto *under = new QGridLayout(underBand);
    under->setContentsMargins(0, 0, 0, 0);
    under->addLayout(question, 0, 0);
    under->addWidget(Frame2, 1, 0);
    // the procedures' grid shows where the fee frame is hidden: the whole band is its, so
    // every fee column shows
    under->addWidget(frmNewOR, 1, 0, 1, 2);
    // Raised so that, sharing the cell with Frame2, the procedures frame paints over it.
    frmNewOR->raise();
    under->addWidget(Frame4, 0, 1, 2, 1);
    under->setColumnStretch(0, 1);
    under->setColumnStretch(1, 1);
}

void frmHBPSCaseRate::buildCheckList()
{
    // The middle band: checklist, discharge dates and remarks, doctors' fees.
    fraCheckList = frame(this, "fraCheckList", QStringLiteral("Billing Checklist"));
    mshFlexCheckList = grid(fraCheckList, "mshFlexCheckList");
    lblMessage = {label(fraCheckList, "lblMessage_0", QStringLiteral("Guideline: Click on the item to Select/Unselect")),
                  label(fraCheckList, "lblMessage_1", QStringLiteral("Checked/Done")),
                  label(fraCheckList, "lblMessage_2", QStringLiteral("Pending")),
                  label(fraCheckList, "lblMessage_3", QStringLiteral("LEGEND:"))};
    // imgLegend[0] takes mark picture 2 and sits beside "Checked/Done"; imgLegend[1] takes picture
    // 3 beside "Pending", matching the columns set below.
    for (int i = 0; i < 2; ++i) {
        imgLegend[size_t(i)] = label(fraCheckList, i == 0 ? "imgLegend_0" : "imgLegend_1", QString());
        imgLegend[size_t(i)]->setPixmap(ui::markPicture(i == 0 ? 2 : 3));
    }
    auto *checkList = new QGridLayout(fraCheckList);
    checkList->addWidget(mshFlexCheckList, 0, 0, 1, 5);
    checkList->addWidget(lblMessage[3], 1, 0);
    checkList->addWidget(imgLegend[0], 1, 1);
    checkList->addWidget(lblMessage[1], 1, 2);
    checkList->addWidget(imgLegend[1], 1, 3);
    checkList->addWidget(lblMessage[2], 1, 4);
    checkList->addWidget(lblMessage[0], 2, 0, 1, 5);
    checkList->setColumnStretch(4, 1);
    checkList->setRowStretch(0, 1);
}

void frmHBPSCaseRate::buildDischargeFrames()
{
    Frame1 = frame(this, "Frame1", QStringLiteral("Discharge Information"));
    dtpOrder = ui::datePicker(Frame1, "dtpOrder");
    dtpOrderTime = orderTimePicker(Frame1, "dtpOrderTime");
    lblAuto = label(Frame1, "lblAuto", QStringLiteral(" Auto (Server Time)"));
    dtpBill = ui::datePicker(Frame1, "dtpBill");
    auto *info = new QGridLayout(Frame1);
    info->addWidget(ui::label(QStringLiteral("Date Ordered"), dtpOrder), 0, 0);
    info->addWidget(dtpOrder, 0, 1);
    info->addWidget(ui::label(QStringLiteral("Time Ordered"), dtpOrderTime), 1, 0);
    info->addWidget(dtpOrderTime, 1, 1);
    // Form_Load shows either the time picker or this label in the cell, depending on whether a
    // notice was found.
    info->addWidget(lblAuto, 1, 1); // in the time's place
    info->addWidget(ui::label(QStringLiteral("Bill Up To"), dtpBill), 2, 0);
    info->addWidget(dtpBill, 2, 1);

    Frame5 = frame(this, "Frame5", QStringLiteral("Remarks"));
    txtRemarks = ui::memo(Frame5, "txtRemarks");
    (new QVBoxLayout(Frame5))->addWidget(txtRemarks);

    frmGridPF = frame(this, "frmGridPF", QStringLiteral("Professional Fees"));
    lblCase1 = label(frmGridPF, "lblCase1", QStringLiteral("Case Rate 1 Doctor:"));
    flxCaseRate1Dr = grid(frmGridPF, "flxCaseRate1Dr");
    lblcase2 = label(frmGridPF, "lblcase2", QStringLiteral("Case Rate 2 Doctor:"));
    flxCaseRate2Dr = grid(frmGridPF, "flxCaseRate2Dr");
    Label13 = label(frmGridPF, "Label13", QStringLiteral("Other Doctors:"));
    mshflxPF = grid(frmGridPF, "mshflxPF");
    Label5 = label(frmGridPF, "Label5", QStringLiteral("All amount must be VAT-inclusive."));
    // Each fee editor is parented to its own grid; layOutGrids places it over that grid's ID cell.
    txtCase1Dr = cellEditor(flxCaseRate1Dr, "txtCase1Dr");
    txtCase2Dr = cellEditor(flxCaseRate2Dr, "txtCase2Dr");
    txtEntry = cellEditor(mshflxPF, "txtEntry");
    auto *pf = new QVBoxLayout(frmGridPF);
    for (QWidget *w : {static_cast<QWidget *>(lblCase1), static_cast<QWidget *>(flxCaseRate1Dr), static_cast<QWidget *>(lblcase2),
                       static_cast<QWidget *>(flxCaseRate2Dr), static_cast<QWidget *>(Label13), static_cast<QWidget *>(mshflxPF),
                       static_cast<QWidget *>(Label5)})
        pf->addWidget(w);

    Frame3 = frame(this, "Frame3", QStringLiteral("Final Diagnosis"));
    auto *diagnosis = new QVBoxLayout(Frame3);
    if (typedOrderEntries()) {
        txtMedDiagnosis = ui::memo(Frame3, "txtMedDiagnosis");
        diagnosis->addWidget(txtMedDiagnosis);
    }
}

void frmHBPSCaseRate::buildButtons()
{
    lblServerDateTime = label(this, "lblServerDateTime", QString());
    // wide enough for any time the clock shows: its text comes after the form is laid out
    lblServerDateTime->setMinimumWidth(
        ui::textWidth(lblServerDateTime, QStringLiteral(" SERVER DATE/TIME: 12/28/2088 12:58:58 PM")) + 8);
    btnDischargeMedication =
        ui::button(this, "btnDischargeMedication", QStringLiteral("Discharge &Instructions and Medications Sheet/Home Care Plan"));
    Command1 = {ui::button(this, "Command1_0", QStringLiteral("&Save")),
                ui::button(this, "Command1_1", QStringLiteral("Send &Final Discharge Order to Billing")),
                ui::button(this, "Command1_2", QStringLiteral("&Close"))};
    // Form_Load shows Save only when gEnableSaveButtonDischargeOrder is set.
    Command1[0]->hide();
    cmdRevoke = ui::button(this, "cmdRevoke", QStringLiteral("&Revoke Discharge Order"));
    // Check_Notice enables it from the saved notice's status; with no notice it stays disabled.
    cmdRevoke->setEnabled(false);
    StatusBar1 = orderStatusBar(this, Panel);
}

// Stretch factors share the body's height 3:3:1 between the top band, the middle band and Frame3,
// and the middle band's width 3:2:4 between the checklist, the dates and the fees. The start size
// is 18000 by 10800 twips, converted to pixels for this screen.
void frmHBPSCaseRate::layOut(const Bands &b)
{
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnDischargeMedication);
    buttons->addStretch(1);
    buttons->addWidget(Command1[0]);
    buttons->addWidget(cmdRevoke);
    buttons->addWidget(Command1[1]);
    buttons->addWidget(Command1[2]);

    auto *dates = new QVBoxLayout;
    dates->addWidget(Frame1);
    dates->addWidget(Frame5, 1);
    auto *middle = new QHBoxLayout;
    middle->addWidget(fraCheckList, 3);
    middle->addLayout(dates, 2);
    middle->addWidget(frmGridPF, 4);
    auto *bands = new QVBoxLayout(b.body);
    bands->setContentsMargins(0, 0, 0, 0);
    bands->addWidget(lblServerDateTime, 0, Qt::AlignRight);
    bands->addWidget(b.top, 3);
    bands->addLayout(middle, 3);
    bands->addWidget(Frame3, 1);
    lblBaby = BabyBanner(this);
    auto *all = new QVBoxLayout(this);
    all->addWidget(lblBaby);
    all->addWidget(b.scroll, 1);
    all->addLayout(buttons);
    all->addWidget(StatusBar1);
    resize(ui::twipsToPixelsX(18000, this), ui::twipsToPixelsY(10800, this));
}

// Triggering an item only stores its index in gDiagnosisMenuAction: mnuCase1 0, mnuCase2 1,
// mnuUntag 2, mnuEdit 3, mnuEditRVS 4; the action itself runs nothing else.
void frmHBPSCaseRate::buildMenu()
{
    mnuPop = new QMenu(this);
    mnuPop->setObjectName(QStringLiteral("mnuPop"));
    const auto item = [this](const char *name, const QString &caption) {
        QAction *a = mnuPop->addAction(caption);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    mnuCase1 = item("mnuCase1", QStringLiteral("PHIC First Case Rate"));
    mnuCase2 = item("mnuCase2", QStringLiteral("PHIC Second Case Rate"));
    mnuUntag = item("mnuUntag", QStringLiteral("Untag"));
    mnuEdit = item("mnuEdit", QStringLiteral("Edit ICD Description"));
    mnuEditRVS = item("mnuEditRVS", QStringLiteral("Edit RVS Description"));
    const QAction *items[] = {mnuCase1, mnuCase2, mnuUntag, mnuEdit, mnuEditRVS};
    for (qint16 i = 0; i < 5; ++i)
        connect(items[i], &QAction::triggered, this, [i] { gDiagnosisMenuAction = i; });
}

void frmHBPSCaseRate::connectDiagnosisGrid()
{
    // The try/catch keeps a database error raised during the click from escaping the Qt slot; it
    // is shown as a notice instead.
    connect(mshflxICD, &ui::FlexGrid::MouseDown, this, [this](Qt::MouseButton button) {
        try {
            mshflxICD_MouseDown(button);
        } catch (const std::exception &e) {
            ShowErrorNotice(e);
        }
    });
    connect(mshflxICD, &ui::FlexGrid::Scroll, this, &frmHBPSCaseRate::keepDiagnosisEditorOver);
    connect(mshflxICD, &ui::FlexGrid::Picked, this, &frmHBPSCaseRate::mshflxICD_Click);
    // Control characters, space and DEL (127) reach the grid as usual; any other character is
    // swallowed (ascii set to 0) and starts a cell entry seeded with it, e.g. typing "J" opens the
    // editor holding "J".
    ui::Keys::of(mshflxICD).onKeyPress([this](int &ascii) {
        if (ascii <= ui::KeyCode::Space || ascii == 127)
            return;
        const int typed = ascii;
        ascii = 0;
        startDiagnosisEntry(typed);
    });
    // The editor upper-cases every typed key; Return is consumed and commits the entry through
    // txtDiagEntry_Enter.
    ui::Keys &entry = ui::Keys::of(txtDiagEntry);
    entry.onKeyPress([](int &ascii) { ascii = components::clsKeyPress::AllUppers(ascii); });
    entry.onKeyDown([this](int &code, int) {
        if (code != ui::KeyCode::Return)
            return;
        code = 0;
        txtDiagEntry_Enter();
    });
    // textEdited fires only on the user's typing, not on setText, so the code filling the editor
    // never clears the row.
    connect(txtDiagEntry, &QLineEdit::textEdited, this, [this] {
        // a code typed over the row's own drops the row at once
        if (caseRateDiagnosisColumns().text(*mshflxICD, mshflxICD->Row(), "ICD") == txtDiagEntry->text())
            return;
        try {
            ClearDiagnosisRow();
        } catch (const std::exception &e) {
            ShowErrorNotice(e);
        }
        // the emptied row may stand elsewhere now: the editor stays over it
        keepDiagnosisEditorOver();
    });
}

void frmHBPSCaseRate::connectControls()
{
    ui::Keys &keys = ui::Keys::of(this);
    keys.setPreview(true);

    // Option 0 (Yes) means with operation, option 1 (No) without.
    for (int i = 0; i < 2; ++i)
        connect(optWithOperation[size_t(i)], &QRadioButton::clicked, this, [this, i] { setOperationQuestion(i == 0); });
    // Each date picker is paired with its bounding method; dtpOperation is null when typed entries
    // are off, so that pair is skipped. Bounds are checked on both dateChanged and
    // editingFinished, but never while m_loading is raised, so a fill is not clamped halfway
    // through.
    const std::pair<QDateEdit *, void (frmHBPSCaseRate::*)()> pickers[] = {
        {dtpOrder, &frmHBPSCaseRate::boundOrder}, {dtpBill, &frmHBPSCaseRate::boundBill}, {dtpOperation, &frmHBPSCaseRate::boundOperation}};
    for (const auto &[picker, bound] : pickers) {
        if (!picker)
            continue;
        const auto validate = [this, bound] {
            if (!m_loading)
                (this->*bound)();
        };
        connect(picker, &QDateEdit::dateChanged, this, validate);
        connect(picker, &QDateEdit::editingFinished, this, validate);
    }
    for (int i = 0; i < 3; ++i)
        connect(Command1[size_t(i)], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    connect(cmdRevoke, &QPushButton::clicked, this, &frmHBPSCaseRate::revoke);
    connect(btnDischargeMedication, &QPushButton::clicked, this, &frmHBPSCaseRate::openDischargeMedication);
    connect(cmdICDSearch[0], &QPushButton::clicked, this, [this] { cmdICDSearch_Click(0); });
    connect(mshFlexCheckList, &ui::FlexGrid::Picked, this, &frmHBPSCaseRate::mshFlexCheckList_Click);
    // Only the typed memos that were built are wired; Tab moves focus instead of inserting a tab,
    // and typing is upper-cased.
    for (QTextEdit *memo : {txtOperation, txtMedicalFees, txtRemarks, txtMedDiagnosis})
        if (memo) {
            memo->setTabChangesFocus(true);
            ui::Keys::of(memo).onKeyPress([](int &ascii) { ascii = components::clsKeyPress::AllUppers(ascii); });
        }
    connectFeeEditors();
}

void frmHBPSCaseRate::startClocks()
{
    // The watch is given a reader of strNoticeStatus, which Check_Notice sets; Form_Load starts it
    // once the load is done.
    Timer1 = new NoticeWatch(this, [this] { return strNoticeStatus; });
    tmrServerDateTime = new QTimer(this);
    tmrServerDateTime->setObjectName(QStringLiteral("tmrServerDateTime"));
    tmrServerDateTime->setInterval(1000);
    // One tick a second, started in exec after a good load, plus one tick each time the window is
    // activated so the label refreshes at once.
    connect(tmrServerDateTime, &QTimer::timeout, this, &frmHBPSCaseRate::tmrServerDateTime_Timer);
    ui::onActivate(this, [this] { tmrServerDateTime_Timer(); });
    // the grid takes its real width when shown: the search buttons follow its cells
    mshflxICD->setWidthRule([this] { QTimer::singleShot(0, this, &frmHBPSCaseRate::laySearchButtons); });
}

QDate frmHBPSCaseRate::today() const
{
    return gServerDate.date();
}

// A failing load, including an unknown admission, shows its notice and returns Rejected without
// ever showing the window or starting the clock.
int frmHBPSCaseRate::exec()
{
    try {
        Form_Load();
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return QDialog::Rejected;
    }
    tmrServerDateTime->start();
    return ui::Dialog::exec();
}

// Both timers stop before the dialog closes, and the two specific-description windows are unloaded
// with it.
void frmHBPSCaseRate::done(int r)
{
    Timer1->stop();
    tmrServerDateTime->stop();
    frmSpecificDiagnosis::unload();
    frmSpecificProcedure::unload();
    ui::Dialog::done(r);
}

void frmHBPSCaseRate::Form_Load()
{
    // Held as a local so it spans every grid load below and ends with Form_Load.
    const CaseRateLookupRound lookups; // the rows repeat codes and packages
    Panel[3]->clear();
    Panel[5]->clear();
    enableOperation(false);
    gDcrFromChart = true; // a sheet opened from here is the chart's admission's
    Command1[0]->setVisible(gEnableSaveButtonDischargeOrder);
    if (gIsClearFinalDiag)
        for (QGroupBox *f : {Frame3, Frame6})
            setRequiredCaption(f);
    if (gRequireNurseMedicalFee)
        for (QGroupBox *f : {Frame4, frmGridPF})
            setRequiredCaption(f);
    if (gMultipleDxNurseCaseRate) {
        lblCase1->setText(QStringLiteral("Case Rate 1 Doctors:"));
        lblcase2->setText(QStringLiteral("Case Rate 2 Doctors:"));
    }
    components::clsPatientSearch &patients = patientSearch();
    const QString idNum = gCurrentChart.admission.idNum.trimmed();
    if (!patients.ValidateAdmission(idNum))
        throw db::DbError(db::DbError::General, QStringLiteral("The admission %1 is not found.").arg(idNum));
    components::AdmissionRecord &adm = patients.Admission;
    // Kept for revoke, which passes this admission to RevokeCaseRateOrder.
    m_admission = ChartAdmissionOr(adm);
    // The earliest date every bound method allows.
    m_admissionDate = adm.AdmissionDate.date();
    setWindowTitle(TitleForBaby(QStringLiteral("Discharge Order"), gCurrentChart.patientName, idNum));
    setBabyBanner(*lblBaby, gCurrentChart.patientName, idNum);
    GetServerDate(); // the "S" notice takes today from the clock read here
    // The frames of both kinds of order are built shown and the load hides what its kind
    // has not: a frame shown before its window lays out its labels once more.
    if (clientRules().caseRateWithFees || gDOrderCaseRate) {
        Frame4->hide(); // the procedures' grid lies over the operation frame; the question stays beside its choice
        layOutGrids();
        LoadFeeGrids();
        LoadPostedProcedures();
    } else {
        frmGridPF->hide();
        frmNewOR->hide();
    }
    if (gUseICDNurseDischarge) {
        Frame3->hide();
        caseRateDiagnosisColumns().apply(*mshflxICD);
        // A header row and two entry rows before LoadDiagnosisGrid; totals are computed only after
        // the posted procedures are added.
        mshflxICD->setRows(3);
        mshflxICD->setRow(1);
        mshflxICD->setCol(1);
        LoadDiagnosisGrid();
        PlaceDiagnosisSearchButtons();
        AddPostedProcedures();
        ComputeCaseRateTotals();
        // covered by the diagnosis frame: what lies under it takes no Tab
        underBand->setEnabled(false);
    } else {
        Frame6->hide();
    }
    // the admission and the clock as read above: the whole load is one moment
    if (Check_Notice()) {
        // A found notice shows the admission's billing date in panel 3, or nothing when it has
        // none.
        Panel[3]->setText(adm.BillingDate.isValid() ? ui::formatDate(adm.BillingDate, kStamp) : QString());
    } else {
        // No notice yet: the form defaults to no operation and to today's order, bill and
        // operation dates, all without triggering the bound checks.
        QScopedValueRollback<bool> loading(m_loading, true);
        optWithOperation[1]->setChecked(true);
        enableOperation(false);
        showToday();
    }
    // With auto-saving of the order date and time, neither can be edited.
    dtpOrder->setEnabled(!gIsAutoSavingOfDischargeOrderDateTime);
    dtpOrderTime->setEnabled(!gIsAutoSavingOfDischargeOrderDateTime);
    // With no notice yet, the order time is shown as "Auto (Server Time)"; a found notice shows
    // its stored time in the picker instead.
    lblAuto->setEnabled(!blnNoticeFound);
    lblAuto->setVisible(!blnNoticeFound);
    dtpOrderTime->setVisible(blnNoticeFound);
    Panel[1]->setText(gCurrentUser ? gCurrentUser->EmployeeCode : QString());
    Timer1->start();
    LoadBillingCheckList();
}

// Minimums are set to today before the dates, so both pickers open on today and cannot go earlier
// until a bound method resets their range. Without an operation picker, the earliest and latest
// are both today, so setOperationAt clamps any date to today.
void frmHBPSCaseRate::showToday()
{
    QScopedValueRollback<bool> loading(m_loading, true);
    for (QDateEdit *d : {dtpOrder, dtpBill})
        d->setMinimumDate(today());
    for (QDateEdit *d : {dtpOrder, dtpBill})
        d->setDate(today());
    dtpOrderTime->setTime(gServerDate.time());
    if (dtpOperation) {
        dtpOperation->setMinimumDate(today());
        dtpOperation->setMaximumDate(today());
    } else {
        m_operationEarliest = m_operationLatest = today();
    }
    setOperationAt(QDateTime(today(), gServerDate.time()));
}

QDateTime frmHBPSCaseRate::operationAt() const
{
    // The typed pickers are read when they exist; otherwise the stored value is used.
    return dtpOperation ? QDateTime(dtpOperation->date(), dtpOperTime->time()) : m_operationAt;
}

void frmHBPSCaseRate::setOperationAt(const QDateTime &at)
{
    // dtpOperTime is built together with dtpOperation, so it is non-null here.
    if (dtpOperation) {
        dtpOperation->setDate(at.date());
        dtpOperTime->setTime(at.time());
    } else if (at.date().isValid()) {
        const QDate d = m_operationEarliest.isValid() ? qBound(m_operationEarliest, at.date(), m_operationLatest) : at.date();
        m_operationAt = QDateTime(d, at.time());
    }
}

void frmHBPSCaseRate::enableOperation(bool with)
{
    // Null-safe, since any of the three may be unbuilt.
    for (QWidget *w : {static_cast<QWidget *>(dtpOperation), static_cast<QWidget *>(dtpOperTime), static_cast<QWidget *>(txtOperation)})
        if (w)
            w->setEnabled(with);
}

// Each fee grid gets a header and one empty row; its editor is placed over row 1's ID cell and
// hidden until an entry starts.
void frmHBPSCaseRate::layOutGrids()
{
    caseRateProcedureColumns().apply(*flxRVS);
    flxRVS->setRows(2);
    for (ui::FlexGrid *g : {mshflxPF, flxCaseRate1Dr, flxCaseRate2Dr}) {
        doctorFeeColumns().apply(*g);
        g->setRows(2);
    }
    const std::pair<QLineEdit *, ui::FlexGrid *> editors[] = {{txtEntry, mshflxPF}, {txtCase1Dr, flxCaseRate1Dr}, {txtCase2Dr, flxCaseRate2Dr}};
    for (const auto &[editor, g] : editors) {
        g->placeOver(editor, 1, doctorFeeColumns().col("ID"));
        editor->hide();
    }
    txtOREntry->hide();
}

bool frmHBPSCaseRate::Check_Notice()
{
    // With no notice, the found flag and the status are cleared and false is returned, and the
    // caller defaults the form.
    const std::optional<DischargeOrderNotice> n = ReadDischargeOrderNotice(gCurrentChart.admission.idNum);
    m_loaded = MarkOf(n);
    if (!n) {
        blnNoticeFound = false;
        strNoticeStatus.clear();
        return false;
    }
    const QString status = n->RecordStatus.trimmed();
    // When the status gives no button set, the buttons keep their current enabled state.
    if (const std::optional<CaseRateButtons> b = caseRateButtons(status, clientRules().savesSentCaseRateOrder)) {
        Command1[0]->setEnabled(b->save);
        Command1[1]->setEnabled(b->send);
        cmdRevoke->setEnabled(b->revoke);
    }
    // A status of "S" resets the dates to today instead of showing the saved ones.
    if (status == u"S") {
        showToday();
    } else {
        QScopedValueRollback<bool> loading(m_loading, true);
        dtpBill->setDate(n->BillUpTo.isValid() ? n->BillUpTo.date() : today());
        // An operation counts only with a valid operation date and procedures that are neither
        // empty nor "NONE". E.g. a date with "NONE" selects No and checks chkNoOperation, yet the
        // date is still shown.
        const bool none = n->procedures.isEmpty() || n->procedures == u"NONE";
        const bool with = n->OperationDate.isValid() && !none;
        // setChecked does not emit clicked, so setOperationQuestion is called directly; it bounds
        // the operation date itself, even under m_loading.
        if (optWithOperation[with ? 0 : 1]->isChecked() == false) {
            optWithOperation[with ? 0 : 1]->setChecked(true);
            setOperationQuestion(with); // as a click would
        }
        enableOperation(with);
        if (n->OperationDate.isValid()) {
            chkNoOperation->setChecked(!with);
            setOperationAt(n->OperationDate);
            if (txtOperation) {
                setBackColor(txtOperation, with ? ui::SysColor::Window : ui::SysColor::ButtonFace);
                txtOperation->setPlainText(n->procedures);
            }
        }
        // A notice without an ordered date shows the server time read during the load.
        const QDateTime ordered = n->OrderedDate.isValid() ? n->OrderedDate : gServerDate;
        dtpOrder->setDate(ordered.date());
        dtpOrderTime->setTime(ordered.time());
    }
    txtRemarks->setPlainText(n->Remarks);
    // txtMedicalFees and txtMedDiagnosis both depend on typedOrderEntries, so testing one covers
    // the other.
    if (txtMedicalFees) {
        txtMedicalFees->setPlainText(n->medicalfees);
        txtMedDiagnosis->setPlainText(n->FinalDiagnosis);
    }
    // The notice date is shown only for status "P" or "F".
    Panel[5]->setText((status == u"P" || status == u"F") && n->Noticedate.isValid() ? ui::formatDate(n->Noticedate, kStamp)
                                                                                      : QString());
    // Stored untrimmed, while the comparisons above use the trimmed status.
    strNoticeStatus = n->RecordStatus;
    blnNoticeFound = true;
    return true;
}

void frmHBPSCaseRate::setOperationQuestion(bool with)
{
    boundOperation();
    enableOperation(with);
    if (txtOperation)
        setBackColor(txtOperation, with ? ui::RGB(255, 255, 255) : ui::RGB(224, 224, 224));
}

// Order date from admission to today; bill date from admission onward; operation date from
// admission to today.
void frmHBPSCaseRate::boundOrder() { setPickerBounds(dtpOrder, m_admissionDate, today()); }
void frmHBPSCaseRate::boundBill() { setPickerBounds(dtpBill, m_admissionDate); }
void frmHBPSCaseRate::boundOperation()
{
    if (dtpOperation) {
        setPickerBounds(dtpOperation, m_admissionDate, today());
        return;
    }
    // a latest before the earliest gives way to it, as in the pickers
    m_operationEarliest = m_admissionDate;
    m_operationLatest = qMax(m_admissionDate, today());
    setOperationAt(m_operationAt);
}

void frmHBPSCaseRate::tmrServerDateTime_Timer()
{
    // read off the window's thread: a silent server holds the reading, never the form; while
    // the database is away the clock keeps its last reading, and a tick never queues behind one
    if (BackgroundReadsPending())
        return;
    ReadInBackground(this, [] { return std::any(ReadServerDate()); }, [this](const BackgroundReading &r) {
        // Only the first failure of an outage shows a notice; a good reading clears the flag so
        // the next outage reports again.
        if (r.failure) {
            if (!m_clockFailing) {
                m_clockFailing = true;
                ShowErrorNotice(*r.failure);
            }
            return;
        }
        if (!r.value.has_value())
            return;
        m_clockFailing = false;
        // today() reads gServerDate, so picker bounds set after this tick follow the new date.
        gServerDate = std::any_cast<QDateTime>(r.value);
        lblServerDateTime->setText(QStringLiteral(" SERVER DATE/TIME: ") + ui::formatDate(gServerDate, kStamp));
    });
}

void frmHBPSCaseRate::revoke()
{
    if (!ConfirmOrderRevoke(QStringLiteral("Revoking discharge order will also delete entered final diagnosis and professional fees. \r\n\r\n"
                                           "Are you sure you want to REVOKE the Discharge Order?"),
                            QStringLiteral("You have entered invalid user information! \r\n"
                                           "Are you sure you want to REVOKE the Discharge Order?"),
                            QStringLiteral("Notification.")))
        return;
    CaseRateRevoke r;
    r.admission = m_admission;
    // The validated user and remarks are read from the globals once the confirmation has passed.
    r.user = gValidatedUserId;
    r.reason = gValidationRemarks;
    // What is deleted mirrors what Form_Load showed: the fees when the fee grids are in use, the
    // diagnoses when the ICD grid is.
    r.fees = clientRules().caseRateWithFees || gDOrderCaseRate;
    r.diagnoses = gUseICDNurseDischarge;
    try {
        if (RevokeCaseRateOrder(r))
            ui::MsgBox(QStringLiteral("Discharge order was successfully revoked."), ui::Buttons::OK, ui::Icon::Information, kNotification);
        else // another station revoked it, or billing took it, since the form was read
            ui::MsgBox(OrderRevokeRefusal(r.admission), ui::Buttons::OK, ui::Icon::Information, kNotification);
    } catch (const std::exception &e) {
        // After an error the dialog stays open; after either answer from the server it closes.
        ShowErrorNotice(e);
        return;
    }
    reject();
}

void frmHBPSCaseRate::openDischargeMedication()
{
    // The parameter picks the newer sheet, which is given the chart's admission, or the older one.
    if (gParameters().NewDischargeMedication())
        ShowNewerDischargeSheet(gCurrentChart.admission.idNum);
    else
        frmDCRInstructionMedicationSheet().exec(); // it takes the chart's admission itself
}

void frmHBPSCaseRate::cmdICDSearch_Click(int index)
{
    // The entry targets the ICD cell of the row under the button, the top visible row plus its
    // index; the column is moved to Description afterwards.
    mshflxICD->setCol(caseRateDiagnosisColumns().col("ICD"));
    mshflxICD->setRow(mshflxICD->TopRow() + index);
    txtDiagEntry->clear();
    txtDiagEntry->hide();
    txtDiagEntry_Enter(); // an empty keyword: the component's whole list
    mshflxICD->setCol(caseRateDiagnosisColumns().col("Description"));
}

// Scans every data row from 1 and tests the RVS package when the row has an RVS code, otherwise
// the ICD package; it returns on the first row that allows a second case rate. It moves the grid's
// current row as it scans, leaving it on the matching row or on the last row.
bool frmHBPSCaseRate::HasSecondCaseRateDiagnosis()
{
    const ui::ColumnTable &columns = caseRateDiagnosisColumns();
    for (int row = 1; row < mshflxICD->Rows(); ++row) {
        mshflxICD->setRow(row);
        const QString icdPackage = GetICDCaseRatePackage(columns.text(*mshflxICD, row, "ICD"));
        const QString rvsPackage = GetRVSCaseRatePackage(columns.text(*mshflxICD, row, "RVS"));
        if (AllowsSecondCaseRate(columns.text(*mshflxICD, row, "RVS").isEmpty() ? icdPackage : rvsPackage))
            return true;
    }
    return false;
}

void ShowHBPSCaseRate()
{
    // Runs modally on the stack; exec performs the load, and a failed load returns before showing.
    frmHBPSCaseRate form;
    form.exec();
}
