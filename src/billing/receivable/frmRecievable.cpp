/*
 * Builds the receivable update window and answers the callbacks of the shared entry-grid editor.
 * The constructor lays out the patient header, the entry grid with its hidden left-out
 * package-items grid, the department list and the posted-charges list, then wires the buttons to
 * save, package viewing, exit, patient search, delete, refresh, reprint and revoke. Form_Load
 * loads settings, the grid layout and the charging codes. LoadPostedSlip binds the posted list to
 * the admission shown in the header. The remaining methods are small hooks that hand row, column,
 * lock and duplicate rules to shared helpers working on mshflexEntry.
 */
#include "billing/receivable/frmRecievable.h"
#include "billing/engine/EntryGridColumns.h"
#include "billing/EntryColumns.h"
#include "billing/EntryRowRules.h"
#include "billing/engine/ChargeCellEditor.h"
#include "billing/engine/ChargeEntryRows.h"
#include "billing/engine/PostedChargeCommands.h"
#include "billing/engine/PostedChargesList.h"
#include "billing/packages/PackageData.h"
#include "billing/receivable/ReceivableData.h"
#include "billing/receivable/frmSearchRecievable.h"
#include "components/KeyPress.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/SharedConnection.h"
#include "foundation/checks/Lookups.h"
#include "foundation/settings/HospitalSettings.h"
#include "foundation/settings/Parameters.h"
#include "platform/db/DbError.h"
#include "platform/db/values/Numeric.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/ListView.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"
#include "platform/ui/Widgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>
#include <algorithm>

const ui::ColumnTable &frmRecievable::columns()
{
    // All readers share one column table: cell(), the layout and the save path read cells through
    // it.
    return EntryGridColumns();
}

frmRecievable::frmRecievable()
{
    setObjectName(QStringLiteral("frmRecievable"));
    setWindowTitle(QStringLiteral("Receivable Update"));
    // The window is deleted when it closes, so the child widgets and helpers created below go with
    // it.
    setAttribute(Qt::WA_DeleteOnClose);
    // Sizes are given in twips and converted separately for each axis against this widget's
    // screen.
    auto x = [this](int twips) { return ui::twipsToPixelsX(twips, this); };
    auto y = [this](int twips) { return ui::twipsToPixelsY(twips, this); };

    QWidget *header = buildHeader();

    auto *charges = new QGroupBox(this);
    charges->setObjectName(QStringLiteral("fraCharges"));
    mshflexEntry = new ui::FlexGrid(charges);
    mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    mshflexEntry->setMinimumSize(x(9500), y(2600));
    txtEntry = new QLineEdit(charges);
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    txtEntry->setFrame(false);
    mshflexPackageItems = new ui::FlexGrid(charges);
    mshflexPackageItems->setObjectName(QStringLiteral("mshflexPackageItems"));
    // This grid stays hidden. It holds only the package items the nurse left out, which
    // unusedPackageItems reads back at save time.
    mshflexPackageItems->hide();
    lblDeptCode = new QLabel(charges);
    lblDeptCode->setObjectName(QStringLiteral("lblDeptCode"));
    lblDeptCode->hide();
    lblNote = new QLabel(QStringLiteral("Note  :  To cancel charges, click on the list of charges entered. Use the Arrow Keys to choose "
                                        "and then press the Enter Key or Double Click the Charges.."),
                         charges);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setWordWrap(true);
    auto *chargesLayout = new QVBoxLayout(charges);
    chargesLayout->addWidget(mshflexEntry, 1);
    chargesLayout->addWidget(lblNote);

    QGroupBox *departments = BuildDepartmentList(this, lvwDepartments, mshflexEntry, txtEntry, 2000);
    QGroupBox *message = BuildMessageFrame(this, lblMessage);

    const char *names[6] = {"Command1_0", "Command1_1", "Command1_2", "Command1_3", "Command1_4", "Command1_5"};
    const QString captions[6] = {QStringLiteral("&Save"),          QStringLiteral("&View NICU Packages"), QStringLiteral("E&xit"),
                                 QStringLiteral("Search Patient"), QStringLiteral("&Delete"),            QStringLiteral("&Refresh")};
    for (int i = 0; i < 6; ++i)
        Command1[i] = ui::button(this, names[i], captions[i]);
    // Save starts disabled, and TakePick enables it once an admission ID is shown.
    Command1[0]->setEnabled(false);
    auto *commands = new QVBoxLayout;
    // The order on screen is Search, Delete, Save, View packages, Exit. Refresh (index 5) sits
    // with the posted list instead.
    for (int i : {3, 4, 0, 1, 2})
        commands->addWidget(Command1[i]);
    commands->addWidget(message, 1);

    auto *posted = new QGroupBox(QStringLiteral("List of Charges Entered"), this);
    posted->setObjectName(QStringLiteral("fraList"));
    MSHFlexList = new ui::FlexGrid(posted);
    MSHFlexList->setObjectName(QStringLiteral("MSHFlexList"));
    MSHFlexList->setMinimumSize(x(9500), y(1500));
    MSHFlexList->setSelectionMode(ui::FlexGrid::Selection::ByRow);
    txtMessage = BuildEmptyListNotice(posted, QStringLiteral("No Charges Entered"));
    cmdOption[0] = ui::button(posted, "cmdOption_0", QStringLiteral("Reprint"));
    cmdOption[1] = ui::button(posted, "cmdOption_1", QStringLiteral("Revoke"));
    // Reprint and Revoke stay off until a posted line is picked.
    for (QPushButton *b : cmdOption)
        b->setEnabled(false);
    // the posted list's tank button has no place in this window
    auto *noTank = new QPushButton(posted);
    noTank->hide();
    auto *listArea = new QGridLayout;
    listArea->addWidget(MSHFlexList, 0, 0);
    // The empty-list notice is placed over the grid in the same layout cell.
    listArea->addWidget(txtMessage, 0, 0, Qt::AlignCenter);
    auto *listButtons = new QHBoxLayout;
    listButtons->addWidget(Command1[5]);
    listButtons->addWidget(cmdOption[0]);
    listButtons->addWidget(cmdOption[1]);
    listButtons->addStretch();
    auto *postedLayout = new QVBoxLayout(posted);
    postedLayout->addLayout(listArea, 1);
    postedLayout->addLayout(listButtons);

    auto *middle = new QHBoxLayout;
    middle->addWidget(charges, 1);
    middle->addLayout(commands);
    auto *left = new QVBoxLayout;
    left->addWidget(header);
    left->addLayout(middle, 3);
    left->addWidget(posted, 2);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addWidget(departments);

    ui::EntryGrid::Setup setup = ChargeEntrySetup({
        {"Dept", 3, false, QStringLiteral("Type the Charging Code..(See Department Codes for the list)")},
        {"Item", 8, false, QStringLiteral("Type the Service Code or First letters of Service Name then Press the <Enter> Key")},
        {"Description", 35, false, {}},
        {"Quantity", 0, true, QStringLiteral("Type how many quantity to charge.")},
        {"Amount", 0, true, QStringLiteral("Type the total amount to charge.")},
    }, kFirstHiddenCol, Amount);
    // The entry grid gets *this as the object it calls back into for locks, editor steps,
    // character filtering, deletion and completeness.
    m_entry = new ui::EntryGrid(this, mshflexEntry, txtEntry, lblMessage, columns(), *this, std::move(setup));
    m_editor = std::make_unique<ChargeCellEditor>(*this);
    // The posted list asks for m_listed, not the header boxes. Reprint and revoke therefore act on
    // the admission whose lines are listed, even if the boxes changed since.
    m_posted = new PostedChargesList(this, MSHFlexList, txtMessage, noTank, cmdOption[0], cmdOption[1], [this] { return m_listed; });
    connect(cmdOption[1], &QPushButton::clicked, this, [this] { RevokeLine(); });
    // The Revoke button and a double-click on the posted list run the same path.
    connect(MSHFlexList, &ui::FlexGrid::DblClick, this, [this] { RevokeLine(); });
    // the slip of the listed admission's line, with the picked patient's values
    m_postedCommands = new PostedChargeCommands(this, *m_posted, cmdOption[0], nullptr, [this] {
        return PostedChargeHeader{txtPno->text(), txtId->text(), txtRoom->text(), txtPatient->text(), txtAge->text(), txtSex->text(),
                                  txtDoctor2->text(), gReceivableMembership, gReceivableCompany, gReceivableAdmType};
    });
    m_postedCommands->setTellsPrintingOff(true);
    connect(Command1[0], &QPushButton::clicked, this, [this] { SaveCharges(); });
    connect(Command1[1], &QPushButton::clicked, this, [this] { ViewPackages(); });
    // the work area shows a child at its own size: the layout's, not a default one
    resize(sizeHint());
    connect(Command1[2], &QPushButton::clicked, this, [this] { ExitWindow(); });
    connect(Command1[3], &QPushButton::clicked, this, [this] { SearchPatient(); });
    connect(Command1[4], &QPushButton::clicked, this, [this] { DeleteLine(); });
    connect(Command1[5], &QPushButton::clicked, this, [this] { LoadPostedCharges(); });
}

frmRecievable::~frmRecievable() = default;

QWidget *frmRecievable::buildHeader()
{
    auto *header = new QGroupBox(this);
    header->setObjectName(QStringLiteral("Frame3"));
    (new QVBoxLayout(header))->addWidget(buildPatientHeader(header));
    return header;
}

bool frmRecievable::Form_Load(bool reset)
{
    try {
        gPrintTableCleared = false;
        // A reset after a save keeps the patient. Only the first load clears the receivable
        // globals and m_patient.
        if (!reset) {
            resetReceivable();
            m_patient.clear();
        }
        txtEntry->clear();
        QString error;
        // A settings failure is rethrown as a DbError so the single catch shows it. The grid and
        // the codes are then left unloaded, and false is returned.
        if (!LoadHospitalSettings(SharedConnection(), &error))
            throw db::DbError(db::DbError::General, error);
        LayoutEntryGrid();
        // The posted list is disabled here; nothing in this method turns it back on.
        MSHFlexList->setEnabled(false);
        LoadChargingCodes();
        return true;
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return false;
    }
}

void frmRecievable::LayoutEntryGrid()
{
    // The lock table is cleared so the next confirmed department sets it. The hidden package grid
    // is emptied together with the entry grid, so no left-out items outlive their rows.
    LockedColumns.clear();
    m_entry->Reset();
    ::ResetPackageItems(*mshflexPackageItems);
    LayoutChargeEntryColumns(*mshflexEntry, columns());
    mshflexEntry->setRow(1);
    mshflexEntry->setCol(Dept);
    // The first row's height becomes the minimum, so rows added later keep the same height.
    mshflexEntry->setRowHeightMin(mshflexEntry->RowHeight(1));
    txtEntry->setMaxLength(m_entry->MaxLength(Dept));
    // Editing starts on row 1 in Dept, with the text box limited to that column's length.
    m_entry->PutTextBox(Dept, 1);
}

void frmRecievable::LoadChargingCodes()
{
    lvwDepartments->clearItems();
    AddDepartments(*lvwDepartments, ReadChargingCodes());
}

void frmRecievable::LoadPostedCharges()
{
    LoadPostedSlip(QString());
}

void frmRecievable::LoadPostedSlip(const QString &slipNo)
{
    // m_listed is taken before loading, so the list, reprint and revoke all refer to the admission
    // shown at this moment.
    m_listed = {txtPno->text(), txtId->text()};
    // An empty slip number loads every posted line; otherwise only that slip's lines are loaded.
    if (slipNo.isEmpty())
        m_posted->Load();
    else
        m_posted->LoadSlip(slipNo);
    // the line still picked after a revoke or reprint keeps its commands
    if (m_posted->HasPick()) {
        // Click re-runs the pick handling, so Reprint and Revoke follow the line that is still
        // picked. Without a pick, both are turned off below.
        m_posted->Click();
        return;
    }
    for (QPushButton *b : cmdOption)
        b->setEnabled(false);
}

QString frmRecievable::cell(int row, const char *key) const
{
    return columns().text(*mshflexEntry, row, key);
}

bool frmRecievable::IsLockedColumn(int col) const
{
    // the table follows the department confirmed last; a fixed price never opens
    return LockedColumns.IsLocked(col, m_editor->priceOpenOn(mshflexEntry->Row()));
}

bool frmRecievable::TakesEditor(int row, int col) const
{
    // Columns from kFirstHiddenCol onward never take the editor. Columns after Description wait
    // for a description, so nothing can be typed into Quantity or Amount before an item is chosen.
    if (col >= kFirstHiddenCol)
        return false;
    if (col > Description && cell(row, "Description").isEmpty())
        return false;
    // a hidden column is too narrow for the editor
    return mshflexEntry->ColWidth(col) >= kNarrowestEditable;
}

bool frmRecievable::EnterStep(int col)
{
    return m_editor->Enter(col);
}

int frmRecievable::LastEditableColumn() const
{
    // Amount is the last Enter stop only when amounts are both shown and editable; otherwise Enter
    // stops at Quantity.
    return gIsShowAmount && gIsAllowEditAmount ? Amount : Quantity;
}

bool frmRecievable::AddsRowAfterEnter(int col) const
{
    // Any visible column answers yes, and only the hidden columns answer no.
    return col < kFirstHiddenCol;
}

int frmRecievable::FilterChar(int ascii) const
{
    // Every typed character goes through the shared upper-case filter.
    return components::clsKeyPress::AllUppers(ascii);
}

void frmRecievable::DeleteRow()
{
    DeleteEntryRow(mshflexEntry->Row());
}

void frmRecievable::ReportFailure(const std::exception &e)
{
    ReportChargeKeyFailure(e);
}

bool frmRecievable::IsEntryRowComplete(int row) const
{
    return IsCompleteChargeLine(*mshflexEntry, row);
}

bool frmRecievable::IsDepartmentListed(const QString &code) const
{
    return ::IsListedDepartment(*lvwDepartments, code);
}

bool frmRecievable::IsDuplicateEntry(const QString &code) const
{
    return IsItemOnAnotherRow(*mshflexEntry, code);
}

void frmRecievable::DeleteEntryRow(int row)
{
    // The row is made current first because ClearCurrentRow works on whichever row is current.
    mshflexEntry->setRow(row);
    m_entry->ClearCurrentRow();
}

bool frmRecievable::HasDuplicateEntries() const
{
    return HasDuplicateChargeLines(*mshflexEntry);
}

bool frmRecievable::HasPackageEntries() const
{
    return HasPackageLines(*mshflexEntry);
}

std::vector<UnusedPackageItem> frmRecievable::unusedPackageItems() const
{
    const ui::ColumnTable &t = ExcludedPackageItemColumns();
    const ui::FlexGrid &g = *mshflexPackageItems;
    std::vector<UnusedPackageItem> items;
    // Nothing is returned when no package line is in the entry grid, or when the first row of the
    // hidden grid has no item, which means nothing was left out.
    if (!HasPackageEntries() || t.text(g, 1, "Item").trimmed().isEmpty())
        return items;
    // a package the nurse picked and then deleted from the grid leaves nothing unused
    QSet<QString> inGrid;
    for (int r = 1; r < mshflexEntry->Rows(); ++r)
        inGrid.insert(cell(r, "Package").trimmed());
    // Package codes are compared trimmed, but the texts are returned as stored. For example, if P1
    // and P2 were picked and P2's rows were then deleted, only P1's left-out items are returned.
    for (int r = 1; r < g.Rows(); ++r)
        if (inGrid.contains(t.text(g, r, "Package").trimmed()))
            items.push_back({t.text(g, r, "Package"), t.text(g, r, "Item"), t.text(g, r, "Revenue"), t.text(g, r, "Quantity"),
                             t.text(g, r, "UnitPrice"), t.text(g, r, "Location")});
    return items;
}
