/*
 * The patient list window: search options and boxes on the left, and a grid that the ward list
 * reader fills in parts. Search, Refresh, switching between NICU and all patients, and the
 * wardRowsChanged hook all go through LoadPatientList. Entering a row by keys or clicking it makes
 * that row's patient current in the shared globals and sets the main window's menus to match; an
 * empty list or a failed read drops the patient and disables those menus. Charts open from a row,
 * and when a chart returns to the list, the list reloads and goes back to the same admission.
 */
#include "shell/frmSearch.h"
#include "chart/frmFinal.h"
#include "components/search/PatientSearch.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/MainWindowHooks.h"
#include "foundation/checks/Lookups.h"
#include "foundation/settings/Parameters.h"
#include "foundation/checks/PatientChecks.h"
#include "platform/db/Recordset.h"
#include "platform/db/DbError.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/KeptSelection.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"
#include "shell/LinkLabel.h"
#include "shell/WardListData.h"
#include "shell/mdiOrMenu.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProgressBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <array>

namespace {

// Background of the even data rows; odd rows are white.
constexpr ui::OleColor kBand = 16704197; // light blue
constexpr ui::OleColor kBilled = ui::RGB(0, 0, 255);
constexpr ui::OleColor kCashBasis = ui::RGB(255, 0, 0);

// The main window's menu action with that object name, or null when there is no main window or no
// such item, so enableMenu needs no check first.
QAction *menu(const char *name)
{
    mdiOrMenu *m = mdiOrMenu::current();
    return m ? m->menuItem(QLatin1String(name)) : nullptr;
}

void enableMenu(const char *name, bool on)
{
    if (QAction *a = menu(name))
        a->setEnabled(on);
}

} // namespace

// Columns of width 1 (Selector, CashBasis, CashBasisRemarks) stay in the grid without showing;
// colouring and RowEnter still read the cash basis values from them.
const ui::ColumnTable &PatientListColumns()
{
    // keys are the list procedure's fields, in its order
    static const ui::ColumnTable columns = {
        {"Selector", QStringLiteral("  "), 1, {}},
        {"HospNum", QStringLiteral("Hospital #"), 960, Qt::AlignLeft},
        {"IDNum", QStringLiteral("ADM. Num."), 960, Qt::AlignLeft},
        {"PatientName", QStringLiteral(" Patient Name                    "), 3840, Qt::AlignLeft},
        {"AdmDate", QStringLiteral("Admission Date     "), 2160, Qt::AlignLeft},
        {"DcrDate", QStringLiteral("Discharged Date    "), 2160, Qt::AlignLeft},
        {"BillingDate", QStringLiteral("Billing Date       "), 2160, Qt::AlignLeft},
        {"CashBasis", QString(), 1, {}},
        {"CashBasisRemarks", QString(), 1, {}},
        {"RoomID", QStringLiteral("Room ID   "), 960, Qt::AlignLeft},
        {"BirthDate", QStringLiteral("Birthdate      "), 2160, {}},
    };
    return columns;
}

frmSearch::frmSearch()
{
    setObjectName(QStringLiteral("frmSearch"));
    setWindowTitle(QStringLiteral("Patient List"));
    resize(1100, 560);
    // the controls are made in their tab order
    QGroupBox *title = buildTitle();
    QGroupBox *types = buildSearchTypes();
    QGroupBox *panel = buildSearchPanel();
    // Made before layOut, which places it beside the left panel.
    MSHFlexList = new ui::FlexGrid(this);
    MSHFlexList->setObjectName(QStringLiteral("MSHFlexList"));
    MSHFlexList->setSelectionMode(ui::FlexGrid::Selection::ByRow);
    layOut(title, types, panel);
    connectSearch();
    connectList();
    connectLinks();
    // Cleared in the destructor, so the hook never reaches a deleted window.
    mainWindowHooks().wardRowsChanged = [this] { Reload(); };
    // Runs only after every connection is made; the first load has NICU Patients checked and all
    // boxes empty.
    Load();
}

QGroupBox *frmSearch::buildTitle()
{
    auto *title = new QGroupBox(this);
    title->setObjectName(QStringLiteral("fraTitle"));
    auto *titleText = new QLabel(QStringLiteral("<b>NEONATAL ICU</b><br>Patient List"), title);
    titleText->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(title))->addWidget(titleText);
    return title;
}

QGroupBox *frmSearch::buildSearchTypes()
{
    auto *types = new QGroupBox(this);
    types->setObjectName(QStringLiteral("fraSearchType"));
    auto *typesLayout = new QVBoxLayout(types);
    auto *group = new QButtonGroup(this);
    const char *typeCaptions[2] = {"NICU Patients", "All Patients"};
    for (int i = 0; i < 2; ++i) {
        optSearchType[i] = new QRadioButton(QLatin1String(typeCaptions[i]), types);
        optSearchType[i]->setObjectName(QStringLiteral("optSearchType_%1").arg(i));
        // The ids 0 and 1 are the ones idClicked reports; connectSearch reaches this group through
        // optSearchType[0].
        group->addButton(optSearchType[i], i);
        typesLayout->addWidget(optSearchType[i]);
    }
    // The default, which makes the first filter wardOnly.
    optSearchType[0]->setChecked(true);
    return types;
}

QGroupBox *frmSearch::buildSearchPanel()
{
    auto *panel = new QGroupBox(this);
    panel->setObjectName(QStringLiteral("fraSearch"));
    auto *p = new QVBoxLayout(panel);
    const char *prompts[3] = {"Enter Lastname :", "Enter Hospital Number :", "Enter Admission Number :"};
    for (int i = 0; i < 3; ++i) {
        p->addWidget(new QLabel(QLatin1String(prompts[i]), panel));
        txtSearch[i] = new QLineEdit(panel);
        txtSearch[i]->setObjectName(QStringLiteral("txtSearch_%1").arg(i));
        txtSearch[i]->setMaxLength(40);
        p->addWidget(txtSearch[i]);
    }
    auto *buttons = new QHBoxLayout;
    Command1 = new QPushButton(QStringLiteral("&Search"), panel);
    Command1->setObjectName(QStringLiteral("Command1"));
    // Search starts disabled, and each box's textChanged turns it on while that box has text;
    // Refresh is always enabled.
    Command1->setEnabled(false);
    Command2 = new QPushButton(QStringLiteral("&Refresh"), panel);
    Command2->setObjectName(QStringLiteral("Command2"));
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    p->addLayout(buttons);
    p->addSpacing(10);
    p->addWidget(new QLabel(QStringLiteral("LEGEND:"), panel));
    auto *billed = new QLabel(QStringLiteral("Billed Patient"), panel);
    billed->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255); font-weight: bold"));
    auto *cash = new QLabel(QStringLiteral("Cash Basis Patient"), panel);
    cash->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0); font-weight: bold"));
    p->addWidget(billed);
    p->addWidget(cash);
    for (int i = 0; i < 2; ++i) {
        lblLegend[i] = new QLabel(panel);
        lblLegend[i]->setObjectName(QStringLiteral("lblLegend_%1").arg(i));
    }
    // Holds the current row's cash basis remarks in red; hidden until RowEnter finds a cash basis
    // row.
    lblLegend[1]->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0)"));
    lblLegend[1]->setWordWrap(true);
    lblLegend[1]->hide();
    p->addWidget(lblLegend[1]);
    p->addSpacing(10);
    const char *links[3] = {"Send Requests / Post charges", "View Clinical Results", "Clinical Summary"};
    for (int i = 0; i < 3; ++i) {
        lblProcedures[i] = new LinkLabel(QLatin1String(links[i]), panel);
        lblProcedures[i]->setObjectName(QStringLiteral("lblProcedures_%1").arg(i));
        // Enabled only by a successful row click (RowClick).
        lblProcedures[i]->setEnabled(false);
        p->addWidget(lblProcedures[i]);
    }
    p->addStretch();
    auto *rec = new QHBoxLayout;
    rec->addWidget(new QLabel(QStringLiteral("Rec. No."), panel));
    lblRecNum = new QLabel(panel);
    lblRecNum->setObjectName(QStringLiteral("lblRecNum"));
    rec->addWidget(lblRecNum, 1);
    p->addLayout(rec);
    return panel;
}

void frmSearch::layOut(QGroupBox *title, QGroupBox *types, QGroupBox *panel)
{
    auto *left = new QVBoxLayout;
    left->addWidget(title);
    left->addWidget(types);
    left->addWidget(panel, 1);
    auto *leftBox = new QWidget(this);
    leftBox->setLayout(left);
    leftBox->setFixedWidth(230);
    left->setContentsMargins(0, 0, 0, 0);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(leftBox);
    layout->addWidget(MSHFlexList, 1);
}

void frmSearch::connectSearch()
{
    // Keys: the last-name box takes letters, upper-cased.
    ui::Keys &keys = ui::Keys::of(this);
    keys.setPreview(true);
    // Digits are set to 0 and any other positive code is upper-cased, e.g. 'd' (100) becomes 'D'
    // (68).
    ui::Keys::of(txtSearch[0]).onKeyPress([](int &ascii) {
        if (ascii >= '0' && ascii <= '9')
            ascii = 0;
        else if (ascii > 0)
            ascii = QChar(ascii).toUpper().unicode();
    });
    for (int i = 0; i < 3; ++i) {
        QLineEdit *box = txtSearch[i];
        // The button follows whichever box changed last, so clearing a filled box disables it
        // again.
        connect(box, &QLineEdit::textChanged, this, [this](const QString &t) { Command1->setEnabled(!t.isEmpty()); });
        connect(box, &QLineEdit::returnPressed, this, &frmSearch::Search);
        // One criterion at a time. Guarded: the boxes go one by one when the window is deleted.
        const std::array<QPointer<QLineEdit>, 3> boxes{txtSearch[0], txtSearch[1], txtSearch[2]};
        // The box is the context object, so each connection ends with its box; the other boxes are
        // held as QPointer because they may already be gone.
        connect(qApp, &QApplication::focusChanged, box, [boxes, i](QWidget *, QWidget *now) {
            // Focusing box i clears the other two, so the filter sees one criterion: tabbing from
            // a typed last name into the hospital number empties the last name.
            if (now && now == boxes[i])
                for (int j = 0; j < 3; ++j)
                    if (j != i && boxes[j])
                        boxes[j]->clear();
        });
    }
    connect(Command1, &QPushButton::clicked, this, &frmSearch::Search);
    // Refresh runs the same Search; it differs only in never being disabled.
    connect(Command2, &QPushButton::clicked, this, &frmSearch::Search);
    // Switching between NICU and all patients forgets the current numbers and the count, then
    // reloads through Load, which also hides the cash basis remark and disables the links.
    connect(optSearchType[0]->group(), &QButtonGroup::idClicked, this, [this] {
        gCurrentHospNum.clear();
        gCurrentIdNum.clear();
        lblRecNum->clear();
        Load();
        txtSearch[0]->setFocus();
    });
}

void frmSearch::connectList()
{
    ui::Keys::of(MSHFlexList).onKeyDown([this](int &code, int) {
        // Enter acts as a click and then opens chart page 0 for gSelectedRow, which that click's
        // takeRowPatient set; setting the code to 0 consumes the key.
        if (code == ui::KeyCode::Return) {
            RowClick();
            OpenChart(0, gSelectedRow);
            code = 0;
        }
    });
    // Cell entry, by keys or otherwise, takes the row's patient at once; Picked runs the full
    // click path with its "No records found" notice.
    connect(MSHFlexList, &ui::FlexGrid::EnterCell, this, [this] { RowEnter(false); });
    connect(MSHFlexList, &ui::FlexGrid::Picked, this, &frmSearch::RowClick);
    connect(MSHFlexList, &ui::FlexGrid::DblClick, this, [this] { OpenChart(0, gSelectedRow); });
    connect(MSHFlexList, &ui::FlexGrid::MouseDown, this, [this](Qt::MouseButton b) {
        if (b != Qt::RightButton)
            return;
        // A row with a pending room transfer tells the nurse and shows no menu; a database error
        // shows its notice and no menu.
        try {
            if (refusedForRoomTransfer(MSHFlexList->Row(), true))
                return;
        } catch (const db::DbError &e) {
            ShowErrorNotice(e);
            return;
        }
        // the menu bar's Inquiry menu, so never for a row whose patient it does not hold
        if (QAction *inquiry = menu("mnuInquiry"); inquiry && inquiry->isEnabled() && inquiry->menu())
            inquiry->menu()->popup(QCursor::pos());
    });
}

void frmSearch::connectLinks()
{
    // Chart pages per link: Send Requests opens page 0, View Clinical Results page 2, Clinical
    // Summary page 6; links use the grid's row rather than gSelectedRow.
    const int pages[3] = {0, 2, 6};
    for (int i = 0; i < 3; ++i) {
        connect(lblProcedures[i], &LinkLabel::clicked, this, [this, page = pages[i]] { OpenChart(page, MSHFlexList->Row()); });
        // Hovering underlines the hovered link and takes the underline off the other two.
        connect(lblProcedures[i], &LinkLabel::hovered, this, [this, i] {
            for (int j = 0; j < 3; ++j)
                lblProcedures[j]->setUnderlined(j == i);
        });
    }
}

void frmSearch::Load()
{
    // Search sets this to 1 again after the load.
    gListRow = 0;
    lblLegend[1]->hide();
    for (LinkLabel *l : lblProcedures)
        l->setEnabled(false);
    Search();
}

// With the list gone, nothing can make a patient current, so the patient menus are disabled.
frmSearch::~frmSearch()
{
    mainWindowHooks().wardRowsChanged = nullptr;
    for (const char *m : {"mnuInquiry", "mnuMaintained", "mnuInfo", "mnuLedger", "mnuRS", "mnuCrib"})
        enableMenu(m, false);
}

// After a search, Inquiry and RS stay disabled even when the load took row 1's patient; they come
// back when a row is entered again or clicked.
void frmSearch::Search()
{
    gCurrentHospNum.clear();
    gCurrentIdNum.clear();
    LoadPatientList();
    gListRow = 1;
    enableMenu("mnuInquiry", false);
    enableMenu("mnuRS", false);
}

void frmSearch::LoadPatientList()
{
    m_list.cancel(); // the rest of an earlier list, not read yet, is not wanted any more
    gCurrentHospNum.clear();
    gCurrentIdNum.clear();
    lblRecNum->clear();
    ui::FlexGrid &g = *MSHFlexList;
    g.setEnabled(true);
    g.setRedraw(false);
    // The grid is cut back to the header plus one blank data row, which is what an empty result
    // leaves.
    g.Clear();
    g.setRows(2);
    const ui::ColumnTable &cols = PatientListColumns();
    // Headers and widths come from PatientListColumns, in the procedure's field order.
    cols.apply(g);
    // a long name gives way before Room leaves the screen
    g.setColMayCut(cols.col("PatientName"));
    // Dates as the ward reads them, formatted as the rows are shown.
    for (const char *key : {"AdmDate", "DcrDate", "BillingDate"})
        g.setColFormat(cols.col(key), [](const QString &t) { return ui::reformatDate(t, QStringLiteral("mm/dd/yyyy hh:mm AM/PM")); });
    g.setColFormat(cols.col("BirthDate"), [](const QString &t) { return ui::reformatDate(t, QStringLiteral("mm/dd/yyyy")); });
    gPatientType = QStringLiteral("I");
    bool listed = false;
    try {
        // Ward only from the NICU option; the focus rule in connectSearch normally leaves just one
        // of the three boxes filled.
        const WardListFilter filter{optSearchType[0]->isChecked(), txtSearch[0]->text(), txtSearch[1]->text(),
                                    txtSearch[2]->text()};
        // The callback redoes "n out of m" as more rows arrive, but only while a count is showing,
        // so a cleared label stays cleared.
        m_list.show(g, WardListReader(filter),
                    [this] {
                        if (!lblRecNum->text().isEmpty())
                            showRecordNumber(); // out of every row now
                    });
        // Rows exist when there are more than the header and blank row, or the single data row has
        // a hospital number; Rows() 2 with a blank HospNum is the empty list.
        if (g.Rows() > 2 || (g.Rows() == 2 && !cols.text(g, 1, "HospNum").isEmpty())) {
            g.setEnabled(true);
            ColorPatientRows();
            g.setRow(1);
            // Column 0 is the Selector column, so the cursor starts on the hospital number.
            g.setCol(1);
            if (g.isVisible())
                g.setFocus();
            // Takes row 1's patient and shows the count, as a key move would.
            RowEnter(false);
            listed = true;
        } else {
            g.setEnabled(false);
        }
    } catch (const db::DbError &e) {
        // Redraw is back on before the notice, so the grid is painted behind the message box.
        g.setRedraw(true);
        ShowErrorNotice(e);
    }
    // Reached on an empty list or a read error: takeRowPatient(0) clears both numbers, drops the
    // patient and sets gSelectedRow and gListRow to 1.
    if (!listed) {
        // No row to stand on: whoever was current before is no longer anyone's patient.
        lblLegend[1]->hide();
        try {
            takeRowPatient(0);
        } catch (const db::DbError &) {
            // nothing is read for no row
        }
    }
    g.setRedraw(true);
    if (mdiOrMenu *m = mdiOrMenu::current())
        m->ProgressBar1->hide();
}

void frmSearch::ColorPatientRows()
{
    // Banded rows; the text says billed (blue) or cash basis (red). The procedure never
    // marks a billed account cash basis.
    const ui::FlexGrid &g = *MSHFlexList;
    // Billed wins over cash basis; CashBasis is read as a number, so "1" and " 1.0" both count.
    MSHFlexList->setRowColours([&g](int r) {
        const ui::ColumnTable &cols = PatientListColumns();
        const bool billed = !cols.text(g, r, "BillingDate").trimmed().isEmpty();
        const bool cash = !billed && cols.text(g, r, "CashBasis").trimmed().toDouble() == 1.0;
        // E.g. row 2 with a billing date gets blue text on the band; row 3, not billed and cash
        // basis 1, gets red text on white.
        return ui::FlexGrid::RowColours{billed ? kBilled : cash ? kCashBasis : ui::SysColor::WindowText,
                                        r % 2 ? ui::RGB(255, 255, 255) : kBand};
    });
}

bool frmSearch::rowHasPatient(int row) const
{
    // A data row inside the grid with a non-blank admission number; the header and the empty
    // list's blank row both fail.
    return row >= 1 && row < MSHFlexList->Rows() && !PatientListColumns().text(*MSHFlexList, row, "IDNum").trimmed().isEmpty();
}

void frmSearch::RowEnter(bool byClick)
{
    ui::FlexGrid &g = *MSHFlexList;
    const ui::ColumnTable &cols = PatientListColumns();
    const int row = g.Row();
    // The current column goes back to column 1 on every row entry.
    g.setCol(1);
    lblLegend[1]->clear();
    if (cols.text(g, row, "CashBasis").trimmed().toDouble() == 1.0) {
        const QString remarks = cols.text(g, row, "CashBasisRemarks").trimmed();
        // The remark loses its last character, e.g. "NO HMO." becomes "NO HMO"; the qMin keeps an
        // empty remark empty instead of chopping past its start.
        lblLegend[1]->setText(remarks.chopped(qMin<qsizetype>(1, remarks.size())));
        lblLegend[1]->show();
    } else {
        lblLegend[1]->hide();
    }
    showRecordNumber();
    // The click path stops here because RowClick calls takeRowPatient itself and reports an empty
    // result.
    if (byClick)
        return; // the click takes the patient itself, and tells when there is none
    // Moving to another row by keys changes the patient: the state and the menus follow
    // it, so no window mixes the last clicked patient with this one.
    try {
        takeRowPatient(row);
    } catch (const db::DbError &) {
        // the row entry goes on without a patient
    }
}

void frmSearch::showRecordNumber()
{
    const ui::FlexGrid &g = *MSHFlexList;
    // Row against data rows (Rows() less the header), e.g. row 3 of a grid of 11 rows shows "3 out
    // of 10".
    lblRecNum->setText(QStringLiteral("%1  out of  %2").arg(g.Row()).arg(g.Rows() - 1));
}

// Makes the row's patient current: numbers first, then the patient and admission through the
// search component, then the menus. Returns false and drops the patient when the row is blank or
// not found; on a database error it drops the patient and rethrows, so each caller chooses whether
// to tell the nurse.
bool frmSearch::takeRowPatient(int row)
{
    const ui::FlexGrid &g = *MSHFlexList;
    const ui::ColumnTable &cols = PatientListColumns();
    const bool inList = row >= 1 && row < g.Rows();
    // the row's numbers stay even when the patient component does not find them
    gCurrentHospNum = inList ? cols.text(g, row, "HospNum") : QString();
    gCurrentIdNum = inList ? cols.text(g, row, "IDNum") : QString();
    // Row 0 or a row past the end gives 1.
    gSelectedRow = gListRow = inList ? row : 1;
    try {
        if (rowHasPatient(row) && findRowPatient()) {
            takeAdmissionAndMenus();
            return true;
        }
    } catch (const db::DbError &) {
        dropPatient();
        throw;
    }
    dropPatient();
    return false;
}

bool frmSearch::findRowPatient()
{
    // Without a search component no row has a patient.
    if (!gPatientSearch)
        return false;
    if (gPatientSearch->ValidatePatient(gCurrentHospNum.trimmed())) {
        const auto &pm = gPatientSearch->PatientMaster;
        // Built as "LAST, FIRST MIDDLE" from trimmed parts; a blank middle name leaves a trailing
        // space.
        gPatientName = pm.Lastname.trimmed() + QStringLiteral(", ") + pm.FirstName.trimmed() + u' ' + pm.MiddleName.trimmed();
        gPatientAddress = pm.Address.CompleteAddress();
    } else {
        // never another baby's name beside this row's numbers
        gPatientName.clear();
        gPatientAddress.clear();
    }
    // The result is the admission check alone, so a found admission counts even when the patient
    // master was not found.
    return gPatientSearch->ValidateAdmission(gCurrentIdNum);
}

// Clears both numbers as well as everything dropPatient clears.
void frmSearch::forgetCurrentPatient()
{
    gCurrentHospNum.clear();
    gCurrentIdNum.clear();
    dropPatient();
}

void frmSearch::dropPatient()
{
    // The numbers are left alone; takeRowPatient has just set them.
    for (QString *s : {&gPatientName, &gPatientAddress, &gRoomClass, &gRoomId, &gRoomRate, &gAccountNumber, &gAccountCompany})
        s->clear();
    gAdmissionDate = gDischargeDate = QDateTime();
    for (const char *m : {"mnuInquiry", "mnuRS", "mnuInfo", "mnuLedger", "mnuCrib", "mnuMaintained"})
        enableMenu(m, false);
    for (LinkLabel *l : lblProcedures)
        l->setEnabled(false);
}

void frmSearch::takeAdmissionAndMenus()
{
    const components::AdmissionRecord &adm = gPatientSearch->Admission;
    gRoomClass = adm.Room.RoomClassID;
    gRoomId = adm.Room.RoomID;
    gRoomRate = adm.Room.RoomRate.toString();
    gAdmissionDate = adm.AdmissionDate;
    gDischargeDate = adm.DischargeDate;
    // A blank account number falls back to the hospital number, and an account equal to the
    // hospital number is PERSONAL; e.g. a blank account gives the hospital number and company
    // PERSONAL.
    gAccountNumber = adm.Account.AccountNumber.trimmed().isEmpty() ? gCurrentHospNum.trimmed() : adm.Account.AccountNumber.trimmed();
    gAccountCompany = gAccountNumber == gCurrentHospNum.trimmed() ? QStringLiteral("PERSONAL") : adm.Account.Company;

    if (QAction *newBorn = menu("mnuNewBorn"))
        newBorn->setVisible(optSearchType[1]->isChecked()
                            && GetPatientMasterField(gCurrentHospNum, QStringLiteral("SEX")).trimmed() == QLatin1String("F"));
    // Checked without telling the nurse; a database error here goes up through takeRowPatient,
    // which drops the patient.
    enableMenu("mnuInquiry", !refusedForRoomTransfer(MSHFlexList->Row(), false));
    for (const char *m : {"mnuRS", "mnuInfo", "mnuLedger", "mnuCrib"})
        enableMenu(m, true);
    enableMenu("mnuMaintained", HasMaintainedRoom(gCurrentIdNum));
}

void frmSearch::RowClick()
{
    // Only the remark and the count; the patient is taken just below, so it is not read twice.
    RowEnter(true);
    try {
        if (!takeRowPatient(MSHFlexList->Row())) {
            ui::MsgBox(QStringLiteral("No records found."), ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Notification"));
            return;
        }
        // Only a click that found a patient enables the links; key moves never do.
        for (LinkLabel *l : lblProcedures)
            l->setEnabled(true);
    } catch (const db::DbError &e) {
        ShowErrorNotice(e);
    }
}

void frmSearch::focusInEvent(QFocusEvent *e)
{
    QWidget::focusInEvent(e);
    // The window hands its focus to the grid whenever the grid can take keys.
    if (MSHFlexList->isEnabled() && MSHFlexList->isVisible())
        MSHFlexList->setFocus();
}

void frmSearch::chartClosed()
{
    // a discharge or a room transfer from the chart changed the ward's rows
    Reload();
    // the nurse is back at the list: in front and active once the chart's frame has gone,
    // whichever window the work area would bring forward instead; a chart she opened from the
    // list meanwhile keeps the front and the keys
    QTimer::singleShot(0, this, [this, opened = m_chartOpenings] {
        // Another chart opened since this one returned: the counter moved, and that chart keeps
        // the front and the keys.
        if (m_chartOpenings != opened)
            return;
        if (mdiOrMenu *m = mdiOrMenu::current())
            m->showChild(this);
        MSHFlexList->setFocus();
    });
}

void frmSearch::Reload()
{
    ui::FlexGrid &g = *MSHFlexList;
    const ui::ColumnTable &cols = PatientListColumns();
    // Remembered by admission number, because rows may shift or disappear after the reload.
    const QString shown = rowHasPatient(g.Row()) ? cols.text(g, g.Row(), "IDNum").trimmed() : QString();
    LoadPatientList();
    const auto idNumOf = [&](int r) { return cols.text(g, r, "IDNum").trimmed(); };
    int row = ui::KeptSelection::rowOf(g, idNumOf, shown);
    // Row 0 means not found among the rows read so far, so the rest of the list is read and the
    // search repeated.
    if (row == 0 && !shown.isEmpty()) {
        m_list.finish(); // she may be listed beyond the first rows
        row = ui::KeptSelection::rowOf(g, idNumOf, shown);
    }
    // Row 1 was already entered by the load, so RowEnter runs only when the admission sits
    // elsewhere.
    if (row > 0 && row != g.Row()) {
        g.setRow(row);
        RowEnter(false);
    }
    // the links wait for a click on a row, as after any list load
    for (LinkLabel *l : lblProcedures)
        l->setEnabled(false);
}

bool frmSearch::refusedForRoomTransfer(int row, bool tell)
{
    // The check runs only when the DisableRoomTransferNotice parameter is on; otherwise no row is
    // refused.
    if (!gParameters().DisableRoomTransferNotice())
        return false;
    // May throw a database error, which each caller catches.
    if (!HasPendingRoomTransfer(PatientListColumns().text(*MSHFlexList, row, "IDNum")))
        return false;
    if (tell)
        ui::MsgBox(kPendingRoomTransfer, ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Notification"));
    return true;
}

bool frmSearch::OpenChart(int page, int row)
{
    // The blank row also stands for a list that failed to load.
    if (!rowHasPatient(row))
        return false; // the blank row of an empty list has no chart to open
    try {
        if (refusedForRoomTransfer(row, true))
            return false;
    } catch (const db::DbError &e) {
        ShowErrorNotice(e);
        return false;
    }
    setAllChartReloadFlags(true);
    // Raised before the chart opens, so a chartClosed timer still pending from an earlier chart
    // leaves the front to this one.
    ++m_chartOpenings;
    frmFinal &chart = frmFinal::instance();
    // UniqueConnection keeps repeated openings from connecting chartClosed more than once to the
    // single chart instance.
    connect(&chart, &frmFinal::returnedToPatientList, this, &frmSearch::chartClosed, Qt::UniqueConnection);
    const ui::ColumnTable &cols = PatientListColumns();
    if (!chart.openFor(cols.text(*MSHFlexList, row, "HospNum"), cols.text(*MSHFlexList, row, "IDNum"), page))
        return false;
    // Shown as a child of the main window when there is one, else as a window of its own.
    if (mdiOrMenu *m = mdiOrMenu::current())
        m->showChild(&chart);
    else
        chart.show();
    return true;
}
