/*
 * Builds and runs the cash assessment entry window: an editable charge grid above a list of the
 * admission's saved assessments. ShowCashAssessment is the entry point. It reuses the single
 * window instance and calls Open to take the chart's admission, Form_Load to reset the grid and
 * read the hospital settings, then LoadAssessmentList to read the saved lines. ui::EntryGrid
 * drives cell entry and calls back into this window's EntryGridWindow overrides for locks, editor
 * placement and row rules, while ChargeCellEditor applies the shared charge rules. m_setup is the
 * state that everything is priced and listed against; it is replaced only by the next Open.
 */
#include "billing/cash/frmCashAssessment.h"
#include "billing/EntryColumns.h"
#include "billing/EntryRowRules.h"
#include "billing/engine/ChargeEntryRows.h"
#include "billing/EntryFormParts.h"
#include "billing/cash/CashAssessmentData.h"
#include "billing/engine/ChargeCellEditor.h"
#include "billing/cdf/CdfSummary.h"
#include "billing/cdf/frmCdfViewing.h"
#include "components/KeyPress.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/MainWindowHooks.h"
#include "foundation/SharedConnection.h"
#include "foundation/checks/Lookups.h"
#include "foundation/checks/LookupNotices.h"
#include "foundation/settings/HospitalSettings.h"
#include "platform/db/DbError.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeptSelection.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/ListView.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"
#include "platform/ui/Widgets.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Column index of the fixed-rate flag. It is the 16th column, which columns() appends after
// ChargeRowColumns.
enum { FixedRate = 15 };
constexpr int kCashFirstHiddenCol = 7; // the editor never opens on it or beyond

} // namespace

const ui::ColumnTable &frmCashAssessment::columns()
{
    // widths are worked out by the load from the headings
    static const ui::ColumnTable table = [] {
        std::vector<ui::GridColumn> c = ChargeRowColumns();
        // Appended after the shared charge columns, so its index is FixedRate (15). IsPriceOpen
        // reads the flag from it by key.
        c.push_back({"FixedRate", QString(), -1, {}});
        return ui::ColumnTable(std::move(c));
    }();
    return table;
}

const ui::ColumnTable &frmCashAssessment::listColumns()
{
    // the amount and the user kept narrow, so that the status at the end stays in view at
    // 1366 x 768
    static const ui::ColumnTable table{
        {"Selector", QStringLiteral("  "), 1, {}},
        {"LineKey", QStringLiteral("LineKey"), 1000, Qt::AlignLeft},
        {"DEPARTMENT", QStringLiteral("DEPARTMENT"), 2500, Qt::AlignLeft},
        {"RevenueID", QStringLiteral("RevenueID"), 1000, Qt::AlignLeft},
        {"ItemID", QStringLiteral("ItemID"), 1000, Qt::AlignLeft},
        {"AMOUNT", QStringLiteral("AMOUNT"), 1200, Qt::AlignLeft, ui::CellKind::Money},
        {"AssessNum", QStringLiteral("AssessNum"), 1000, Qt::AlignLeft},
        {"AssessType", QStringLiteral("AssessType"), 1000, Qt::AlignLeft},
        {"UserID", QStringLiteral("UserID"), 1000, Qt::AlignLeft},
        {"DATE", QStringLiteral("DATE"), 1000, Qt::AlignLeft},
        {"OR NUMBER", QStringLiteral("OR NUMBER"), 1000, Qt::AlignLeft},
        {"STATUS", QStringLiteral("STATUS"), 1000, Qt::AlignLeft},
    };
    return table;
}

frmCashAssessment::frmCashAssessment()
{
    setObjectName(QStringLiteral("frmCashAssessment"));
    setWindowTitle(QStringLiteral("Cash Assessment Entry"));
    // Closing destroys the widget, so its state, m_setup and the typed rows included, ends with
    // the window.
    setAttribute(Qt::WA_DeleteOnClose);
    // The sizes below are given in twips and turned into pixels for this widget.
    auto x = [this](int twips) { return ui::twipsToPixelsX(twips, this); };
    auto y = [this](int twips) { return ui::twipsToPixelsY(twips, this); };

    QWidget *header = buildPatientHeader(this);
    lblDeptCode = new QLabel(this);
    lblDeptCode->setObjectName(QStringLiteral("lblDeptCode"));

    mshflexEntry = new ui::FlexGrid(this);
    mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    mshflexEntry->setMinimumSize(x(10600), y(2600)); // wide enough for the amount beside the description
    txtEntry = new QLineEdit(this);
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    txtEntry->setFrame(false);

    QGroupBox *departments = BuildDepartmentList(this, lvwDepartments, mshflexEntry, txtEntry, 2000);
    departments->layout()->addWidget(lblDeptCode);
    QGroupBox *message = BuildMessageFrame(this, lblMessage);

    const char *names[5] = {"Command1_0", "Command1_1", "Command1_2", "Command1_3", "Command1_4"};
    const QString captions[5] = {QStringLiteral("&Save"), QStringLiteral("&Ignore All"), QStringLiteral("E&xit"),
                                 QStringLiteral("&Refresh"), QStringLiteral("&Delete")};
    auto *commands = new QHBoxLayout;
    commands->addWidget(message, 1);
    // The index order is what the connects below rely on: index 2 is Exit and index 3 is Refresh.
    for (int i = 0; i < 5; ++i) {
        Command1[i] = ui::button(this, names[i], captions[i]);
        commands->addWidget(Command1[i]);
    }

    auto *list = new QGroupBox(QStringLiteral("List of Cash Assessment Entered"), this);
    list->setObjectName(QStringLiteral("fraList"));
    MSHFlexList = new ui::FlexGrid(list);
    MSHFlexList->setObjectName(QStringLiteral("MSHFlexList"));
    MSHFlexList->setMinimumSize(x(9500), y(1500));
    MSHFlexList->setSelectionMode(ui::FlexGrid::Selection::ByRow);
    txtMessage = BuildEmptyListNotice(list, QStringLiteral("No Assessment Entered"));
    lblNote = new QLabel(QStringLiteral("Note  :  To cancel assessment, click on the list of cash assessment entered.Use the Arrow Keys to "
                                        "choose and then press the Enter Key or Double Click the Assessment.."),
                         list);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setWordWrap(true);
    cmdOption[0] = ui::button(list, "cmdOption_0", QStringLiteral("Reprint"));
    cmdOption[1] = ui::button(list, "cmdOption_1", QStringLiteral("Revoke"));
    for (QPushButton *b : cmdOption)
        b->setEnabled(false);
    cmdCDF = ui::button(list, "cmdCDF", QStringLiteral("CDF"));
    // CDF stays disabled until Form_Load enables it, and only when ComputeCDFSummary answers true.
    cmdCDF->setEnabled(false);
    auto *listArea = new QGridLayout;
    listArea->addWidget(MSHFlexList, 0, 0);
    // The list and its empty notice share cell (0,0), with the notice centred on top.
    // LoadAssessmentList shows the notice when there are no rows and hides it otherwise.
    listArea->addWidget(txtMessage, 0, 0, Qt::AlignCenter);
    listArea->addWidget(lblNote, 1, 0);
    auto *listButtons = new QVBoxLayout;
    listButtons->addStretch();
    listButtons->addWidget(cmdOption[0]);
    listButtons->addWidget(cmdOption[1]);
    listButtons->addWidget(cmdCDF);
    auto *listLayout = new QHBoxLayout(list);
    listLayout->addLayout(listArea, 1);
    listLayout->addLayout(listButtons);

    layOutEntryWindow(this, header, mshflexEntry, departments, commands, list);

    // Department, item and description take at most 3, 8 and 35 characters. Form_Load limits the
    // editor box to the department's length before the first entry.
    ui::EntryGrid::Setup setup = ChargeEntrySetup({
        {"Dept", 3, false, QStringLiteral("Enter Department Code.")},
        {"Item", 8, false, QStringLiteral("Enter the Service Code or First letters of Service Name then Press the <Enter> Key")},
        {"Description", 35, false, {}},
        {"Quantity", 0, true, QStringLiteral("Enter quantity to charge.")},
        {"UnitPrice", 0, true, QStringLiteral("Enter unit price.")},
    }, 8, UnitPrice);
    // Both are built only after the grid, editor box and message label exist, because the
    // EntryGrid holds pointers to them and the editor works through this window's overrides.
    m_entry = new ui::EntryGrid(this, mshflexEntry, txtEntry, lblMessage, columns(), *this, std::move(setup));
    m_editor = std::make_unique<ChargeCellEditor>(*this);
    // the list is read after each write and when the chart brings the window forward, not on
    // every activation: a dialog closed over it leaves the nurse's pick where it was
    m_picked = new ui::KeptSelection(*MSHFlexList, [this](int row) { return listCell(row, "LineKey").trimmed(); });
    // the work area shows a child at its own size: the layout's, not a default one
    resize(sizeHint());
    // Exit goes through the leave question. Refresh re-reads the list with the nurse's pick kept.
    connect(Command1[2], &QPushButton::clicked, this, [this] { ExitWindow(); });
    connect(Command1[3], &QPushButton::clicked, this, [this] { LoadAssessmentList(); });
    connectCommands();
    connect(cmdCDF, &QPushButton::clicked, this, [this] {
        // The CDF viewer runs modally over this window. The list is not re-read after it closes.
        frmCdfViewing figures(this);
        figures.exec();
    });
}

frmCashAssessment::~frmCashAssessment() = default;

void frmCashAssessment::Open(const ChargeWindowSetup &setup)
{
    // A different admission drops the kept pick, so no line of the previous admission stays
    // selected; the same admission keeps it.
    if (m_setup.idNum != setup.idNum)
        m_picked->forget();
    m_setup = setup;
    // The department list is rebuilt from scratch on each hand-over, never appended to.
    lvwDepartments->clearItems();
    AddDepartments(*lvwDepartments, setup.departments);
    lblDeptCode->setText(setup.deptCode);
    setWindowTitle(setup.caption);
    fillHeaderBoxes(*this, setup);
}

bool frmCashAssessment::Form_Load()
{
    try {
        // Each load marks the print table as not cleared, restores the locks and resets the grid
        // before the settings are read.
        gPrintTableCleared = false;
        txtEntry->clear();
        LockedColumns.clear();
        LockedColumns.lockDescriptionAndAmount();
        m_entry->Reset();
        QString error;
        // A failed settings read is raised as a DbError, so the single catch below reports it and
        // Form_Load answers false.
        if (!LoadHospitalSettings(SharedConnection(), &error))
            throw db::DbError(db::DbError::General, error);
        LayoutChargeEntryColumns(*mshflexEntry, columns());
        // Set after LayoutChargeEntryColumns so that the shared layout does not override the
        // fixed-rate column's width.
        mshflexEntry->setColWidth(FixedRate, -1);
        mshflexEntry->setRow(1);
        mshflexEntry->setCol(Dept);
        // Every row keeps at least the height the layout just gave row 1.
        mshflexEntry->setRowHeightMin(mshflexEntry->RowHeight(1));
        txtEntry->setMaxLength(m_entry->MaxLength(Dept));
        // The editor box opens on row 1's department cell, with its length already limited to that
        // column's.
        m_entry->PutTextBox(Dept, 1);
        // The list stays disabled until LoadAssessmentList finds rows.
        MSHFlexList->setEnabled(false);
        // the window's own admission: the ward list may have moved on to another baby
        cmdCDF->setEnabled(ComputeCDFSummary(m_setup.idNum, m_setup.hospNum));
        return true;
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return false;
    }
}

void frmCashAssessment::LoadAssessmentList()
{
    try {
        // The refill runs inside reload, so KeptSelection can put the nurse's pick back afterwards
        // by its LineKey.
        m_picked->reload([this] {
            MSHFlexList->Clear();
            listColumns().apply(*MSHFlexList);
            // Two rows: the heading and one blank line. This is what remains shown when the
            // procedure returns nothing.
            MSHFlexList->setRows(2);
            // When amounts are hidden by setting, the AMOUNT column is kept but given zero width.
            if (!gIsShowAmount)
                MSHFlexList->setColWidth(listColumns().col("AMOUNT"), 0);
            // the line's key and the one assessment type are read, not shown: the status stays in view
            MSHFlexList->setColWidth(listColumns().col("LineKey"), 0);
            MSHFlexList->setColWidth(listColumns().col("AssessType"), 0);
            const db::Recordset rs = ListCashAssessments(m_setup.idNum.trimmed());
            // An empty result shows the notice and leaves the list disabled; the option buttons
            // are not touched.
            if (rs.IsEOF()) {
                txtMessage->show();
                MSHFlexList->setEnabled(false);
                return;
            }
            // Headings::Keep holds the captions applied above rather than taking the recordset's
            // names.
            MSHFlexList->setDataSource(rs, ui::FlexGrid::Headings::Keep);
            listColumns().showAmounts(*MSHFlexList);
            txtMessage->hide();
            MSHFlexList->setEnabled(true);
            // Revoke is only shown again here. Neither option button is enabled by the read.
            cmdOption[1]->show();
            MSHFlexList->setRow(1);
        });
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}

QString frmCashAssessment::cell(int row, const char *key) const
{
    return columns().text(*mshflexEntry, row, key);
}

bool frmCashAssessment::IsPriceOpen(int row) const
{
    // doctors' fees, fixed-rate "N" items and an editable price setting open the unit price
    return IsUnitPriceOpen(IsDrCrPRevenue(cell(row, "Dept")), cell(row, "FixedRate"));
}

bool frmCashAssessment::CanEnterCell()
{
    // Entering any cell restores the description and amount locks, and entry is never refused
    // here.
    LockedColumns.lockDescriptionAndAmount();
    return true;
}

bool frmCashAssessment::IsLockedColumn(int col) const
{
    // Whether the unit price is locked depends on the current row, so the locks can change as the
    // editor moves between rows.
    return LockedColumns.IsLocked(col, IsPriceOpen(mshflexEntry->Row()));
}

bool frmCashAssessment::TakesEditor(int row, int col) const
{
    // Columns 7 and beyond never take the editor. Past the description, a row whose description is
    // still empty refuses it too, so quantity and price wait for a found item.
    if (col >= kCashFirstHiddenCol)
        return false;
    return !(col > Description && cell(row, "Description").isEmpty());
}

bool frmCashAssessment::EnterStep(int col)
{
    return m_editor->Enter(col);
}

bool frmCashAssessment::CanMoveTo(int targetRow, int col) const
{
    return m_editor->CanMoveTo(targetRow, col);
}

int frmCashAssessment::LastEditableColumn() const
{
    return EntryLocks::LastEditable(gIsShowAmount, IsPriceOpen(mshflexEntry->Row()));
}

bool frmCashAssessment::AddsRowAfterEnter(int col) const
{
    // Enter on a column below 8 may add the next row; on column 8 or beyond it never does.
    return col < 8;
}

int frmCashAssessment::FilterChar(int ascii) const
{
    // Each key goes through clsKeyPress::AllUppers before it reaches the editor box.
    return components::clsKeyPress::AllUppers(ascii);
}

bool frmCashAssessment::MayAddRow() const
{
    // the row count holds the heading, so the limit is the number of lines
    return gAssessmentMaxItems == 0 || mshflexEntry->Rows() <= gAssessmentMaxItems;
}

void frmCashAssessment::DeleteRow()
{
    DeleteEntryRow(mshflexEntry->Row());
}

void frmCashAssessment::DeleteEntryRow(int row)
{
    txtEntry->clear();
    // Row 1 is blanked cell by cell rather than removed, so the grid always keeps one entry row
    // under the heading.
    if (row == 1) {
        for (int c = 0; c < mshflexEntry->Cols(); ++c)
            mshflexEntry->setTextMatrix(1, c, QString());
    } else {
        mshflexEntry->RemoveItem(row);
        m_entry->setRowCounter(m_entry->RowCounter() - 1);
    }
    m_entry->Go(mshflexEntry->Rows() - 1, Dept);
}

void frmCashAssessment::ReportFailure(const std::exception &e)
{
    ShowErrorNotice(e);
}

void frmCashAssessment::closeEvent(QCloseEvent *e)
{
    // When the leave question is refused, the close is ignored, keeping the window and its rows.
    if (!m_leave.mayClose())
        return e->ignore();
    QWidget::closeEvent(e);
}

namespace {

// Shows the window through the main window's hook when one is set, so it lands in the work area.
// With no hook, it shows as a plain window.
void showInWorkArea(QWidget &w)
{
    if (mainWindowHooks().showChild)
        mainWindowHooks().showChild(&w);
    else
        w.show();
}

// True when any entry row below the heading holds data.
bool holdsEntries(frmCashAssessment &f)
{
    for (int r = 1; r < f.mshflexEntry->Rows(); ++r)
        if (f.EntryRowHasData(r))
            return true;
    return false;
}

} // namespace

QWidget *ShowCashAssessment(const ChargeWindowSetup &setup)
{
    if (frmCashAssessment::isLoaded()) {
        frmCashAssessment &held = frmCashAssessment::instance();
        // For the same admission, the window is brought forward as it is and only the list is
        // re-read. Neither Open nor Form_Load runs, so the typed rows stay.
        if (held.setup().idNum == setup.idNum) {
            showInWorkArea(held);
            held.LoadAssessmentList();
            return &held;
        }
        // rows typed for one baby are never carried over to another
        if (holdsEntries(held)) {
            showInWorkArea(held);
            // The message names the patient the window still holds, not the one that was asked
            // for.
            ui::MsgBox(QStringLiteral("Cash Assessment Entry is still open for ") + held.txtPatient->text().trimmed()
                           + QStringLiteral(". Please save or exit it first."),
                       ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Notification"));
            // Nothing is changed and nullptr is answered, with the held window left in front.
            return nullptr;
        }
    }
    // Reached with no window loaded, or with one holding another admission and an empty grid. Open
    // runs before Form_Load, so the load and its CDF check use the new admission.
    frmCashAssessment &f = frmCashAssessment::instance();
    f.Open(setup);
    f.Form_Load();
    showInWorkArea(f);
    // The list is read only once the window is shown, and the editor box then takes the focus.
    f.LoadAssessmentList();
    f.txtEntry->setFocus();
    return &f;
}
