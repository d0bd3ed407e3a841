/*
 * Builds and runs the post-charges window: the constructor lays out the patient header, the entry
 * grid with its floating editor, the department list, the command buttons and the posted-charges
 * list, then wires an EntryGrid, a ChargeCellEditor, a PostedChargesList and PostedChargeCommands
 * to them. ShowPostCharges fixes the order of calls: Open copies the setup (admission, ID number,
 * header), then Form_Load reads the settings and lays out the grid, and a failed load unloads the
 * window. The grid's callbacks come back to the private overrides, which hand column steps and
 * moves to the cell editor and the lock rules. The editor reads the shared fields LockedColumns,
 * InventorySwitch89 and the markup pair.
 */
#include "billing/charges/entry/frmCharge.h"
#include "foundation/state/ClientRules.h"
#include "billing/EntryColumns.h"
#include "billing/EntryRowRules.h"
#include "billing/engine/EntryGridColumns.h"
#include "billing/EntryFormParts.h"
#include "billing/cdf/CdfSummary.h"
#include "billing/cdf/frmCdfViewing.h"
#include "billing/engine/ChargeCellEditor.h"
#include "billing/engine/ChargeEntryRows.h"
#include "billing/engine/ChargeEntryData.h"
#include "billing/engine/PostedChargeCommands.h"
#include "billing/engine/PostedChargesList.h"
#include "components/KeyPress.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/MainWindowHooks.h"
#include "foundation/SharedConnection.h"
#include "foundation/checks/Lookups.h"
#include "foundation/settings/HospitalSettings.h"
#include "foundation/settings/Parameters.h"
#include "foundation/state/answers/ChargeAnswers.h"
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
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

frmCharge::frmCharge()
{
    setObjectName(QStringLiteral("frmCharge"));
    setWindowTitle(QStringLiteral("Post Charges"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Converts horizontal twips to pixels for this widget.
    auto x = [this](int twips) { return ui::twipsToPixelsX(twips, this); };

    QWidget *header = buildHeader();
    // the header only shows the baby: Tab goes from the grid to the buttons, never through it
    for (QLineEdit *box : header->findChildren<QLineEdit *>())
        if (box->isReadOnly() || !box->isEnabled())
            box->setFocusPolicy(Qt::ClickFocus);
    // Hidden; it holds the setup's department code set in Open.
    lblDeptCode = new QLabel(this);
    lblDeptCode->setObjectName(QStringLiteral("lblDeptCode"));
    lblDeptCode->hide();

    mshflexEntry = new ui::FlexGrid(this);
    mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    mshflexEntry->setMinimumSize(x(11000), ui::twipsToPixelsY(3600, this));
    txtEntry = new QLineEdit(this);
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    txtEntry->setFrame(false);
    mshflexPackageItems = new ui::FlexGrid(this);
    mshflexPackageItems->setObjectName(QStringLiteral("mshflexPackageItems"));
    mshflexPackageItems->hide();

    QGroupBox *departments = BuildDepartmentList(this, lvwDepartments, mshflexEntry, txtEntry, 2600);
    QGroupBox *message = BuildMessageFrame(this, lblMessage);

    // Names and captions are matched by index, and the connects at the end rely on this order: 0
    // Save, 2 Close, 5 Ignore All.
    const char *names[6] = {"Command1_0", "Command1_1", "Command1_2", "Command1_3", "Command1_4", "Command1_5"};
    const QString captions[6] = {QStringLiteral("&Save"),    QStringLiteral("&View NICU Packages"), QStringLiteral("&Close"),
                                 QStringLiteral("&Refresh"), QStringLiteral("&Delete"),            QStringLiteral("&Ignore All")};
    auto *commands = new QHBoxLayout;
    commands->addWidget(message, 1);
    for (int i = 0; i < 6; ++i) {
        Command1[i] = ui::button(this, names[i], captions[i]);
        commands->addWidget(Command1[i]);
    }

    auto *posted = new QGroupBox(QStringLiteral("List of Charges Entered"), this);
    MSHFlexList = new ui::FlexGrid(posted);
    MSHFlexList->setObjectName(QStringLiteral("MSHFlexList"));
    MSHFlexList->setMinimumSize(x(PostedChargesList::kListTwips), ui::twipsToPixelsY(2400, this));
    MSHFlexList->setSelectionMode(ui::FlexGrid::Selection::ByRow);
    txtMessage = BuildEmptyListNotice(posted, QStringLiteral("No Charges Entered"));
    lblNote = new QLabel(QStringLiteral("Note  :  To cancel charges, click on the list of charges entered.Use the Arrow Keys to choose "
                                        "and then press the Enter Key or Double Click the Charges.."),
                         posted);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setWordWrap(true);

    // Form_Load shows the legend and the Close Tank button only when opening and closing tanks is
    // allowed, and shows the note otherwise.
    frOxLegend = new QGroupBox(QStringLiteral("Oxygen Tank  Legend"), posted);
    frOxLegend->setObjectName(QStringLiteral("frOxLegend"));
    auto *legend = new QVBoxLayout(frOxLegend);
    // Two legend labels, lblOxOPEN in green and lblOxCLOSED in red.
    for (const auto &[text, colour] : {std::pair{"OPEN", "#80ff80"}, std::pair{"CLOSED", "#ff0000"}}) {
        auto *l = new QLabel(QLatin1String(text), frOxLegend);
        l->setObjectName(QStringLiteral("lblOx") + QLatin1String(text));
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(QStringLiteral("background-color: %1; padding: 2px;").arg(QLatin1String(colour)));
        legend->addWidget(l);
    }
    cmdCloseTank = ui::button(posted, "cmdCloseTank", QStringLiteral("Close Tank"));
    cmdCDF = ui::button(posted, "cmdCDF", QStringLiteral("CDF"));
    // Starts disabled; ShowCdfButton decides later.
    cmdCDF->setEnabled(false);
    cmdOption[0] = ui::button(posted, "cmdOption_0", QStringLiteral("Reprint"));
    cmdOption[1] = ui::button(posted, "cmdOption_1", QStringLiteral("Revoke"));

    auto *listArea = new QGridLayout;
    listArea->addWidget(MSHFlexList, 0, 0);
    listArea->addWidget(txtMessage, 0, 0, Qt::AlignCenter); // over the empty list
    listArea->addWidget(lblNote, 1, 0);
    auto *listButtons = new QVBoxLayout;
    listButtons->addWidget(frOxLegend);
    listButtons->addWidget(cmdCloseTank);
    listButtons->addStretch();
    listButtons->addWidget(cmdOption[0]);
    listButtons->addWidget(cmdOption[1]);
    listButtons->addWidget(cmdCDF);
    auto *postedLayout = new QHBoxLayout(posted);
    postedLayout->addLayout(listArea, 1);
    postedLayout->addLayout(listButtons);

    layOutEntryWindow(this, header, mshflexEntry, departments, commands, posted);

    // The entry grid takes the editable columns' setup together with kFirstHiddenCol and Amount;
    // the hint texts are those of Dept, Item and Quantity.
    ui::EntryGrid::Setup setup = ChargeEntrySetup({
        {"Dept", 3, false, QStringLiteral("Type the Department Code.(See Department Codes for the list)")},
        {"Item", 8, false, QStringLiteral("Type the Service Code or First letters of Service Name then Press the <Enter> Key.")},
        {"Quantity", 0, true, QStringLiteral("Type quantity to charge.")},
        {"UnitPrice", 0, true, {}},
    }, kFirstHiddenCol, Amount);
    // The grid gets *this as its window, so its key handling calls the private overrides declared
    // in the header.
    m_entry = new ui::EntryGrid(this, mshflexEntry, txtEntry, lblMessage, EntryGridColumns(), *this, std::move(setup));
    m_editor = std::make_unique<ChargeCellEditor>(*this);
    // The lambda reads txtPno and m_idNum at each call, so the list follows what Open set after
    // construction.
    m_posted = new PostedChargesList(this, MSHFlexList, txtMessage, cmdCloseTank, cmdOption[0], cmdOption[1],
                                     [this] { return std::pair{txtPno->text(), m_idNum}; });
    // A header is built for each reprint or revoke; without an admission it carries only the
    // header boxes.
    m_postedCommands = new PostedChargeCommands(this, *m_posted, cmdOption[0], cmdOption[1], [this] {
        PostedChargeHeader h{txtPno->text(), m_idNum,  txtRoom->text(),   txtPatient->text(),
                             txtAge->text(), txtSex->text(), txtDoctor2->text()};
        h.admission = m_admission;
        if (!m_admission)
            return h;
        h.membership = m_admission->membership;
        h.company = m_admission->company;
        h.admissionType = m_admission->admType;
        // a revoke's rows and a reprint carry the room the baby lies in now
        h.room = m_admission->room;
        try {
            // When the re-read finds no admission, the held room stays.
            if (const std::optional<Admission> now = ReadAdmission(m_admission->idNum))
                h.room = now->room;
        } catch (const std::exception &) {
            // the room the window holds; the command's own reads report the failure
        }
        return h;
    });
    // A double click on a posted charge revokes it.
    connect(MSHFlexList, &ui::FlexGrid::DblClick, m_postedCommands, &PostedChargeCommands::Revoke);
    // Each time the window is activated, the posted list is read again.
    ui::onActivate(this, [this] { LoadPostedCharges(); });
    connect(Command1[0], &QPushButton::clicked, this, [this] { SaveCharges(); });
    connect(Command1[1], &QPushButton::clicked, this, [this] { ViewPackages(); });
    connect(Command1[2], &QPushButton::clicked, this, [this] { CloseWindow(); });
    connect(Command1[3], &QPushButton::clicked, this, [this] { LoadPostedCharges(); });
    connect(Command1[4], &QPushButton::clicked, this, [this] { DeleteLine(); });
    connect(Command1[5], &QPushButton::clicked, this, [this] { IgnoreAll(); });
    connect(cmdCDF, &QPushButton::clicked, this, [this] {
        frmCdfViewing figures(this);
        figures.exec();
    });
}

frmCharge::~frmCharge() = default;

QWidget *frmCharge::buildHeader()
{
    return buildPatientHeader(this);
}

// Must run before Form_Load, whose ShowCdfButton reads m_idNum and txtPno.
void frmCharge::Open(const ChargeWindowSetup &setup)
{
    AddDepartments(*lvwDepartments, setup.departments);
    lblDeptCode->setText(setup.deptCode);
    setWindowTitle(setup.caption);
    fillHeaderBoxes(*this, setup);
    m_admission = setup.admission;
    m_idNum = setup.idNum;
}

// A settings failure is turned into a DbError so the one catch reports it; any exception shows the
// notice and answers false, and ShowPostCharges then unloads.
bool frmCharge::Form_Load()
{
    try {
        txtEntry->clear();
        gPrintTableCleared = false;
        QString error;
        if (!LoadHospitalSettings(SharedConnection(), &error))
            throw db::DbError(db::DbError::General, error);
        LayoutEntryGrid();
        ShowCdfButton();
        lblNote->setVisible(!gIsAllowOpenCloseTank);
        frOxLegend->setVisible(gIsAllowOpenCloseTank);
        cmdCloseTank->setVisible(gIsAllowOpenCloseTank);
        // Read once per load; the editor's stock search uses it for the one client.
        InventorySwitch89 = IsInventorySwitch89On();
        return true;
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return false;
    }
}

// Hidden when the client rules leave it out; otherwise enabled only with an ID number and a
// summary that answers true. A throw goes to Form_Load's catch.
void frmCharge::ShowCdfButton()
{
    if (!clientRules().showsCdfButton) {
        cmdCDF->hide();
        return;
    }
    cmdCDF->show();
    cmdCDF->setEnabled(!m_idNum.isEmpty() && ComputeCDFSummary(m_idNum, txtPno->text()));
}

// The locks, the entry state and the package items are reset before the columns are laid out; the
// editor then sits on row 1, Dept. The posted list and its buttons start disabled.
void frmCharge::LayoutEntryGrid()
{
    LockedColumns.clear();
    m_entry->Reset();
    ResetPackageItems();
    LayoutChargeEntryColumns(*mshflexEntry, EntryGridColumns());
    mshflexEntry->setRow(1);
    mshflexEntry->setCol(Dept);
    mshflexEntry->setRowHeightMin(mshflexEntry->RowHeight(1));
    txtEntry->setMaxLength(m_entry->MaxLength(Dept));
    PutTextBox(Dept, 1);
    MSHFlexList->setEnabled(false);
    cmdOption[0]->setEnabled(false);
    cmdOption[1]->setEnabled(false);
    cmdCloseTank->setEnabled(false);
}

QString frmCharge::cell(int row, const char *key) const
{
    return EntryGridColumns().text(*mshflexEntry, row, key);
}

// NoPackageItemExclude refuses a package line; DontMixPackages refuses every cell once row 1 is a
// package line. Otherwise description and amount are locked again on every entry.
bool frmCharge::CanEnterCell()
{
    if (gParameters().NoPackageItemExclude() && IsPackageLine(mshflexEntry->Row()))
        return false;
    if (gParameters().DontMixPackages() && IsPackageLine(1))
        return false;
    LockedColumns.lockDescriptionAndAmount();
    return true;
}

bool frmCharge::IsLockedColumn(int col) const
{
    return LockedColumns.IsLocked(col, m_editor->priceOpenOn(mshflexEntry->Row()));
}

// Hidden columns never take the editor, and neither do columns past Description on a line without
// a description, e.g. Quantity on an empty line.
bool frmCharge::TakesEditor(int row, int col) const
{
    if (col >= kFirstHiddenCol)
        return false;
    if (col > Description && cell(row, "Description").isEmpty())
        return false;
    // a hidden column is too narrow for the editor
    return mshflexEntry->ColWidth(col) >= kNarrowestEditable;
}

bool frmCharge::IsRowComplete(int row) const
{
    // a PRC section item is posted without a price
    const EntryLine line = EntryLineOf(*mshflexEntry, EntryGridColumns(), row);
    const LineGap gap = GapOf(line);
    return gap == LineGap::None || (gap == LineGap::Amount && IsPRCSectionItem(line.item));
}

bool frmCharge::IsListedDepartment(const QString &code) const
{
    return ::IsListedDepartment(*lvwDepartments, code);
}

void frmCharge::ClearCurrentRow(int row)
{
    mshflexEntry->setRow(row);
    m_entry->ClearCurrentRow();
}

bool frmCharge::IsItemInGrid(const QString &code) const
{
    return IsItemOnAnotherRow(*mshflexEntry, code);
}

bool frmCharge::HasDuplicateLines() const
{
    return HasDuplicateChargeLines(*mshflexEntry);
}

// Example: Amount "150.00" with MealAmount "50.00" becomes 200.00; LeadingMoney reads the number
// the cell begins with.
void frmCharge::AddDoctorsMealAmount(int row)
{
    if (!gParameters().NRMealDoctors() || cell(row, "Dept") != QLatin1String("NR"))
        return;
    const db::Money amount = LeadingMoney(cell(row, "Amount")) + LeadingMoney(cell(row, "MealAmount"));
    EntryGridColumns().setText(*mshflexEntry, row, "Amount", chargeNumber(amount));
}

// A department whose location is blank counts as having no location for the restriction check; a
// department without a row shows the notice and answers false, as any failure does.
bool frmCharge::IsRestrictedItem(const QString &itemCode, const QString &departmentCode)
{
    bool restricted = false;
    try {
        const std::optional<QString> location = ReadDepartmentLocation(departmentCode);
        if (!location) {
            ShowErrorNotice(QStringLiteral("The department %1 is not a revenue code.").arg(departmentCode.trimmed()));
            return false;
        }
        restricted = IsCashBasisRestricted(itemCode, !location->trimmed().isEmpty());
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return false;
    }
    if (restricted)
        ui::MsgBox(QStringLiteral("This ITEM/SERVICE/EXAM is restricted for cash basis patients."), ui::Buttons::OK,
                   ui::Icon::Warning, QStringLiteral("Notification"));
    return restricted;
}

void frmCharge::LoadPostedCharges()
{
    m_posted->Load();
}

bool frmCharge::EnterStep(int col)
{
    return m_editor->Enter(col);
}

bool frmCharge::CanMoveTo(int targetRow, int col) const
{
    return m_editor->CanMoveTo(targetRow, col);
}

int frmCharge::LastEditableColumn() const
{
    return EntryLocks::LastEditable(gIsShowAmount, m_editor->priceOpenOn(mshflexEntry->Row()));
}

// Enter in any visible column may add a row; hidden columns never do.
bool frmCharge::AddsRowAfterEnter(int col) const
{
    return col < kFirstHiddenCol;
}

// Typed letters are turned to uppercase before they reach the editor.
int frmCharge::FilterChar(int ascii) const
{
    return components::clsKeyPress::AllUppers(ascii);
}

void frmCharge::DeleteRow()
{
    ClearCurrentRow(mshflexEntry->Row());
}

void frmCharge::ReportFailure(const std::exception &e)
{
    ReportChargeKeyFailure(e);
}

// Row 0 is the grid's header, so data rows start at 1.
bool frmCharge::HasUnsavedLines() const
{
    for (int r = 1; r < mshflexEntry->Rows(); ++r)
        if (m_entry->RowHasData(r))
            return true;
    return false;
}

// No drops the lines; Yes saves them; any other answer keeps them and answers false.
bool frmCharge::LetGoOfLines(const QString &nextPatient)
{
    if (!HasUnsavedLines())
        return true;
    const ui::Answer a = ui::MsgBox(QStringLiteral("The charges entered for %1 are not saved yet. Do you want to save them before posting "
                                                   "charges for %2?")
                                        .arg(txtPatient->text().trimmed(), nextPatient.trimmed()),
                                    ui::Buttons::YesNoCancel, ui::Icon::Question, QStringLiteral("Confirmation"), 3);
    if (a == ui::Answer::No)
        return true;
    if (a != ui::Answer::Yes)
        return false;
    SaveCharges();
    return !HasUnsavedLines(); // a refused or failed save keeps them
}

namespace {

// Uses the main window's hook when one is set, and a plain show otherwise.
void showBesideChart(frmCharge &f)
{
    if (mainWindowHooks().showChild)
        mainWindowHooks().showChild(&f);
    else
        f.show();
}

} // namespace

// A window held for another admission is offered to the nurse and unloaded only when she lets go
// of its lines; a window held for the same admission is shown as it stands, without reloading.
QWidget *ShowPostCharges(const ChargeWindowSetup &setup)
{
    // lines entered for another admission are never carried over to this one
    if (frmCharge::isLoaded() && frmCharge::instance().admission() != setup.idNum) {
        frmCharge &held = frmCharge::instance();
        if (!held.LetGoOfLines(setup.header.patient)) {
            showBesideChart(held);
            return nullptr;
        }
        frmCharge::unload();
    }
    // Read before instance(), which creates the window when none is loaded.
    const bool fresh = !frmCharge::isLoaded();
    frmCharge &f = frmCharge::instance();
    if (fresh) {
        f.Open(setup); // the load reads the admission's bill beside the CDF
        if (!f.Form_Load()) {
            frmCharge::unload();
            return nullptr;
        }
    }
    showBesideChart(f);
    // the nurse's first key goes into the grid's first cell, not into the read-only header
    if (fresh && !f.txtEntry->isHidden())
        f.txtEntry->setFocus();
    return &f;
}
