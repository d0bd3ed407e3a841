/*
 * Runs the pharmacy request entry window and, through Layout and Kind, its supply and dosage-text
 * variants. A ui::EntryGrid drives the grid and the entry box over the current cell, calling this
 * window's overrides such as EnterStep and IsLockedColumn. The code step reaches the item by one
 * of six look-up paths and fills code, description, price and STAT; later steps take dosage,
 * quantity and STAT. Save checks the admission and rows, gathers complete rows, asks for the
 * doctor and a validated user, and calls pharmacy::SaveRequests. Steps share the grid,
 * LockedColumns, the shared drug item and globals such as gStatBypass.
 */
#include "requests/pharmacy/frmPHEntry.h"
#include "foundation/state/ClientRules.h"
#include "components/search/CodeSearch.h"
#include "components/drugs/Drug.h"
#include "components/drugs/DrugList.h"
#include "components/KeyPress.h"
#include "foundation/BabyName.h"
#include "foundation/ErrorNotice.h"
#include "foundation/gate/RefusedSave.h"
#include "foundation/Globals.h"
#include "foundation/SharedConnection.h"
#include "foundation/TextHelpers.h"
#include "foundation/checks/Lookups.h"
#include "foundation/checks/PatientChecks.h"
#include "foundation/checks/PatientCheckNotices.h"
#include "foundation/exams/ExamRequestHelpers.h"
#include "foundation/ServerClock.h"
#include "foundation/exams/frmRequestingDoctor.h"
#include "foundation/frmMessage.h"
#include "foundation/gate/RequestGate.h"
#include "foundation/settings/HospitalSettings.h"
#include "foundation/settings/Parameters.h"
#include "foundation/state/chart/CurrentChart.h"
#include "foundation/users/frmTransaction_UserValidation.h"
#include "platform/db/DbError.h"
#include "platform/db/values/Numeric.h"
#include "platform/db/values/Quantity.h"
#include "platform/rules/MeasureRanges.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Keys.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"
#include "platform/ui/Widgets.h"
#include "requests/pharmacy/PharmacyEntryData.h"
#include "requests/pharmacy/RequestForm.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <stdexcept>
#include <string_view>

namespace {

const QString kPharmacy = QStringLiteral("PH");
const QString kMedicines = QString::fromLatin1(components::kMedicineClass);

QString plain(db::Money m)
{
    return PlainAmount(m);
}

QString admission()
{
    return gCurrentChart.admission.idNum;
}

QString statDefault()
{
    return gStatBypass ? QStringLiteral("Y") : QStringLiteral("N");
}

} // namespace

// The fields follow Kind's order. medicine is true, and under the STAT bypass Enter adds a row
// only in columns left of Generic. Save errors are shown without a Warning caption.
const frmPHEntry::Kind &frmPHEntry::medicineKind()
{
    static const Kind kind{
        kPharmacy,
        kMedicines,
        QStringLiteral("Pharmacy Request Entry"),
        QStringLiteral("Upon hitting the SAVE button, all entered requests will be shown in the list of pending requests (Nursing "
                       "Activity) and Pharmacy department will be notified. Once processed, requests will be transferred to list "
                       "of processed requests."),
        QStringLiteral("Type Item Code or first four(4) letters of Item Name then press <Enter>."),
        {
            {"Code", 5, false, QStringLiteral("Type Item Code or first 4 letters of Item Name then Press <Enter>.")},
            {"Description", 35, false, {}},
            {"Dosage", 8, false, QStringLiteral("Type Dosage Code or first letters of Dosage Name then Press <Enter>.")},
            {"Quantity", 0, true, QStringLiteral("Type Quantity to request then Press <Enter>.")},
            {"Amount", 3, true, {}},
            {"Remarks", kRemarksLength, false, QStringLiteral("Type additional remarks and then press <Enter>.")},
            {"Stat", 1, false, QStringLiteral("Type Y if the medicine is STAT and N if it is Routine and then press <Enter>.")},
        },
        true,
        "Generic",
        0,
        QStringLiteral("Pharmacy"),
        QStringLiteral("Please enter medicines to request."),
        QStringLiteral("Invalid entry. Please enter <Y> STAT and <N> Non STAT."),
        QStringLiteral("Entered request(s) will not be saved! \r\nDo you want to save and send the request(s)?"),
        QStringLiteral("Error While Saving Pharmacy Requests  "),
        false,
        QStringLiteral("PHARMACY REQUEST FORM"),
    };
    return kind;
}

// Every column is addressed by key. Generic and UnitPrice are one twip wide, so they carry data
// the nurse does not see, and Number has zero width.
const ui::ColumnTable &frmPHEntry::columns()
{
    static const ui::ColumnTable table{
        {"Number", QStringLiteral("# "), 0, Qt::AlignLeft},
        {"Code", QStringLiteral("Code "), 800, Qt::AlignLeft},
        {"Description", QStringLiteral("Item Description    "), 4900, Qt::AlignLeft},
        {"Dosage", QStringLiteral("Dosage "), 800, Qt::AlignLeft},
        {"Quantity", QStringLiteral("Quantity"), 1000, Qt::AlignLeft},
        {"Amount", QStringLiteral("Amount "), 800, Qt::AlignLeft},
        {"Remarks", QStringLiteral("Remarks    "), 2200, Qt::AlignLeft},
        {"Generic", QString(), 1, Qt::AlignLeft},
        {"UnitPrice", QString(), 1, Qt::AlignLeft},
        {"Stat", QStringLiteral("STAT"), 600, Qt::AlignLeft},
    };
    return table;
}

// Copies the ten columns, renames Dosage's heading to "Freq. " and inserts next right after it.
// For example, next lands at index 4, after Number, Code, Description and Dosage, giving eleven
// columns.
ui::ColumnTable frmPHEntry::columnsAfterFreq(const ui::GridColumn &next)
{
    const ui::ColumnTable &base = columns();
    std::vector<ui::GridColumn> cols;
    for (int c = 0; c < base.count(); ++c) {
        cols.push_back(base.at(c));
        if (std::string_view(cols.back().key) == "Dosage") {
            cols.back().heading = QStringLiteral("Freq. ");
            cols.push_back(next);
        }
    }
    return ui::ColumnTable(std::move(cols));
}

frmPHEntry::frmPHEntry(QWidget *parent) : frmPHEntry(Layout{columns(), 11505, false}, parent) {}

frmPHEntry::frmPHEntry(const Layout &form, QWidget *parent)
    : ui::Dialog(parent), m_columns(form.columns), m_withDosage(form.withDosage), m_kind(form.kind),
      m_admission(gCurrentChart.admission)
{
    setObjectName(QStringLiteral("frmPHEntry"));
    setWindowTitle(TitleForBaby(m_kind.title, gCurrentChart.patientName, gCurrentChart.admission.idNum));
    auto x = [this](int twips) { return ui::twipsToPixelsX(twips, this); };
    auto y = [this](int twips) { return ui::twipsToPixelsY(twips, this); };

    auto *picture = new QLabel(this);
    picture->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(32, 32));
    auto *note = new QLabel(m_kind.note, this);
    note->setWordWrap(true);
    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    auto *top = new QHBoxLayout(frame);
    top->addWidget(picture);
    top->addWidget(note, 1);

    mshflexEntry = new ui::FlexGrid(this);
    mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    mshflexEntry->setMinimumSize(x(form.gridTwips), y(4740));
    txtEntry = new QLineEdit(this);
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    txtEntry->setFrame(false);

    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);
    lblMessage->setMinimumSize(x(6435), y(675));
    // Index 0 saves, 1 closes and 2 deletes, as cmdMedOption_Click dispatches; the layout shows
    // Delete between Save and Close.
    const char *names[3] = {"cmdMedOption_0", "cmdMedOption_1", "cmdMedOption_2"};
    const QString captions[3] = {QStringLiteral("&Save"), QStringLiteral("&Close"), QStringLiteral("&Delete")};
    for (int i = 0; i < 3; ++i) {
        cmdMedOption[i] = ui::button(this, names[i], captions[i]);
        cmdMedOption[i]->setFixedSize(x(1600), y(850));
        connect(cmdMedOption[i], &QPushButton::clicked, this, [this, i] { cmdMedOption_Click(i); });
    }
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(lblMessage, 1);
    bottom->addWidget(cmdMedOption[0]);
    bottom->addWidget(cmdMedOption[2]);
    bottom->addWidget(cmdMedOption[1]);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(mshflexEntry, 1);
    layout->addLayout(bottom);

    ui::EntryGrid::Setup setup;
    setup.columns = m_kind.editing;
    setup.leaveBound = m_kind.leaveBound;
    if (m_withDosage) {
        setup.columns.push_back({"DosageText", 20, false, {}});
        // a dosage typed and followed by a click elsewhere is kept, not dropped with the cell
        setup.beforeLeavingCell = [this] { keepTypedDosage(); };
        txtEntry->installEventFilter(this);
    }
    m_entry = new ui::EntryGrid(this, mshflexEntry, txtEntry, lblMessage, m_columns, *this, std::move(setup));
    // Form_Load comes last because it uses m_entry and the columns set above.
    Form_Load();
}

// Under the bypass the STAT cell is locked. Otherwise this slot repeats UnitPrice, which slot 4
// already locks, so STAT stays editable.
int frmPHEntry::lockedStatEntry() const
{
    return gStatBypass ? col("Stat") : col("UnitPrice");
}

void frmPHEntry::Form_Load()
{
    // Read once per load; searchItem uses it for room-class pricing when the client rules say so.
    InventorySwitch89 = IsInventorySwitch89On();
    // Slot 0 keeps 0, the number column's index. Slot 1 takes Description once it is locked, slots
    // 2 to 4 are the fixed locks, and slot 5 follows the bypass.
    LockedColumns.fill(0);
    int entry = 2;
    for (const char *key : m_kind.medicine ? std::array{"Amount", "Generic", "UnitPrice"} : std::array{"Dosage", "Amount", "UnitPrice"})
        LockedColumns[size_t(entry++)] = col(key);
    // a supply's description is the item's from the start
    if (!m_kind.medicine)
        LockedColumns[1] = col("Description");
    LockedColumns[5] = lockedStatEntry();
    cmdMedOption[0]->setText(gPrintPHCSRequest ? QStringLiteral("Save/&Print") : QStringLiteral("&Save"));
    // a failed reload keeps the settings in force; the window works with them
    LoadHospitalSettings(SharedConnection());
    m_entry->Reset();
    mshflexEntry->setColWidth(col("Amount"), gIsShowAmount && !gParameters().HideCSPHRequestAmt() ? 800 : 0);
    lblMessage->setText(m_kind.firstPrompt);
}

int frmPHEntry::col(const char *key) const
{
    return m_columns.col(key);
}

QString frmPHEntry::cell(int row, const char *key) const
{
    return m_columns.text(*mshflexEntry, row, key);
}

void frmPHEntry::setCell(int row, const char *key, const QString &text)
{
    m_columns.setText(*mshflexEntry, row, key, text);
}

// A row coded "00" is editable everywhere. Otherwise slots 0 to count−4 are checked: 0–6 for ten
// columns, 0–5 for the nine supply columns, 0–7 for eleven. Slot 5 is therefore always among them.
bool frmPHEntry::IsLockedColumn(int column) const
{
    if (cell(mshflexEntry->Row(), "Code") == QLatin1String("00"))
        return false;
    for (int i = 0; i <= m_columns.count() - 4; ++i)
        if (LockedColumns[size_t(i)] == column)
            return true;
    return false;
}

// Code, quantity and amount must be non-empty, and dosage only for medicines. Cells are not
// trimmed, so spaces count as filled.
bool frmPHEntry::IsRowComplete(int row) const
{
    for (const char *key : {"Code", "Dosage", "Quantity", "Amount"})
        if ((m_kind.medicine || std::string_view(key) != "Dosage") && cell(row, key).isEmpty())
            return false;
    return true;
}

// Trimmed codes of data rows from 1 are compared, skipping the current row so a row re-entering
// its own item is not a duplicate.
bool frmPHEntry::IsDuplicateItem(const QString &code) const
{
    for (int r = 1; r < mshflexEntry->Rows(); ++r)
        if (r != mshflexEntry->Row() && cell(r, "Code").trimmed() == code.trimmed())
            return true;
    return false;
}

bool frmPHEntry::IsCompanyAccount(const QString &idNum) const
{
    return pharmacy::ReadIsCompanyAccount(idNum);
}

// A failed read is shown and answered false, so the cash-basis check lets the item through.
bool frmPHEntry::IsRestrictedItem(const QString &item) const
{
    try {
        return pharmacy::ReadIsRestrictedItem(item);
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return false;
    }
}

// The admission's to-administer list is rebuilt before asking whether the item is still waiting to
// be given; a true answer refuses the row.
bool frmPHEntry::CheckNotAdministeredMeds(const QString &itemCode)
{
    if (!gValidateUnusedMedClearance)
        return false;
    pharmacy::RefreshPatientMedicines(admission());
    if (!HasNotAdministeredMeds(admission(), itemCode, 2))
        return false;
    ui::Notify(QStringLiteral("Please administer previously requested medicines before requesting again. \r\n"
                              "Please check list of medicines for this patient."));
    return true;
}

void frmPHEntry::ShowHighAlertNotice()
{
    // The tags are read for the text in txtEntry, which the look-up has just set to the item's
    // code or the typed generic.
    const pharmacy::ItemTags tags = pharmacy::ReadItemTags(txtEntry->text());
    QString text;
    if (tags.highAlert && tags.refrigerated)
        text = QStringLiteral("ITEM IS TAGGED AS HIGH ALERT AND REFRIGERATED.");
    else if (tags.highAlert)
        text = QStringLiteral("ITEM IS TAGGED AS HIGH ALERT.");
    else if (tags.refrigerated)
        text = QStringLiteral("ITEM IS TAGGED AS REFRIGERATED.");
    else
        return;
    // The message dialog serves as a one-button notice: its first button is hidden and the second
    // becomes OK.
    frmMessage notice(this);
    notice.cmdOption[0]->hide();
    notice.cmdOption[1]->setText(QStringLiteral("OK"));
    notice.lblMessage->setText(text);
    notice.lblMessage->setAlignment(Qt::AlignCenter);
    notice.exec();
}

// The step is chosen by the column's key rather than its index, so the supply and dosage layouts,
// whose indices differ, share this dispatch.
bool frmPHEntry::EnterStep(int column)
{
    const int row = mshflexEntry->Row();
    const std::string key = m_columns.at(column).key;
    if (key == "Code")
        return codeStep();
    if (key == "Description" || key == "Remarks") {
        setCell(row, key.c_str(), txtEntry->text());
        return true;
    }
    if (key == "Dosage")
        return dosageStep();
    if (key == "DosageText")
        return dosageTextStep();
    if (key == "Quantity")
        return quantityStep();
    if (key == "Stat")
        return statStep();
    return true; // the number, amount and hidden columns store nothing
}

// Under the bypass STAT is locked, so Remarks becomes the last column the nurse edits.
int frmPHEntry::LastEditableColumn() const
{
    return gStatBypass ? col("Remarks") : col("Stat");
}

// Without the bypass Enter always adds a row. With it, a row is added only in columns left of
// Kind's addRowBelow column: Generic for medicines, UnitPrice for supplies.
bool frmPHEntry::AddsRowAfterEnter(int column) const
{
    return !gStatBypass || column < col(m_kind.addRowBelow);
}

// The STAT lock is re-read before each movement key, so a change of gStatBypass takes effect on
// the next move.
void frmPHEntry::BeforeMovingKey()
{
    LockedColumns[5] = lockedStatEntry();
}

int frmPHEntry::FilterChar(int ascii) const
{
    return components::clsKeyPress::AllUppers(ascii);
}

void frmPHEntry::ReportFailure(const std::exception &e)
{
    ShowErrorNotice(e);
}

frmPHEntry::PathRule frmPHEntry::Rule(Path path) const
{
    // a generic picked by name is taken as it is; every other item is tested for its stock
    return {true, path != Path::D};
}

bool frmPHEntry::codeStep()
{
    // "00" empties the entry and is accepted, leaving the cells as they are; IsLockedColumn also
    // unlocks every column of a row coded "00".
    if (txtEntry->text().trimmed() == QLatin1String("00")) {
        txtEntry->clear();
        return true;
    }
    // the description stays as the look-up writes it, on every row, from now on
    LockedColumns[1] = col("Description");
    DescriptionLocked();
    // Typed with generic search off is path A. With it on, typed as a generic is B, typed as an
    // item C, picked as a generic D and picked as an item E. Picked with it off is F.
    const bool typed = db::val(txtEntry->text()) > 0;
    if (!typed && !picked(DrugList()))
        return false;
    components::DrugItem &drug = drugItem();
    if (gByGeneric && drug.Generic.Search(txtEntry->text()))
        return genericLookUp(typed ? Path::B : Path::D);
    if (gByGeneric)
        return itemLookUp(typed ? Path::C : Path::E);
    return itemLookUp(typed ? Path::A : Path::F);
}

bool frmPHEntry::genericLookUp(Path path)
{
    const QString text = txtEntry->text();
    if (CheckExamPending(admission(), text, kPharmacy) || CheckExamProcessedToday(admission(), text, kPharmacy)
        || CheckNotAdministeredMeds(text)) {
        ClearCurrentRow();
        return false;
    }
    if (formularyRefused())
        return false;
    components::DrugItem &drug = drugItem();
    const int row = mshflexEntry->Row();
    // A generic row keeps the typed text as its code, costs 0 and is marked Generic "1";
    // loadRowItem and repriceRows treat the row as a generic by that mark.
    setCell(row, "Code", text);
    setCell(row, "Description", drug.Generic.GenericName + u'(' + drug.Generic.ClassificationName + u')');
    FillItemCells(row, text);
    setCell(row, "Amount", QStringLiteral("0"));
    setCell(row, "UnitPrice", QStringLiteral("0"));
    setCell(row, "Generic", QStringLiteral("1"));
    setCell(row, "Stat", statDefault());
    if (Rule(path).stockAndAlert) {
        if (stockRefused(drug))
            return false;
        if (gHighAlert)
            ShowHighAlertNotice();
    }
    return true;
}

// Room-class pricing follows inventory switch 89 for clients whose rules say so, otherwise the
// room-class parameter. When it is on, the search gets the admission number; otherwise it gets an
// empty string.
bool frmPHEntry::searchItem(components::DrugItem &drug, const QString &code)
{
    const bool byRoomClass = clientRules().roomClassFromInventorySwitch ? InventorySwitch89 : gParameters().InventoryRoomClassRate();
    return drug.SearchDrug(code, m_kind.itemClass, {}, byRoomClass ? admission() : QString());
}

bool frmPHEntry::picked(components::clsListDrugs *list)
{
    // A list component that was never started is thrown to the caller's failure handling.
    if (!list)
        throw std::runtime_error("The item list component is not started.");
    const QString code = list->ShowList(txtEntry, false, m_kind.itemClass);
    txtEntry->setMaxLength(32767); // the limit is for typing: a picked code is taken whole
    txtEntry->setText(code);
    return !code.isEmpty();
}

// Applies only for a client whose rules restrict items, a cash-basis admission and a restricted
// item. The tests run in that order, so the item read is skipped when an earlier test fails.
bool frmPHEntry::restrictedForCashBasis()
{
    if (!clientRules().restrictsItemsForCashBasis || !IsCashBasisPatient(admission()) || !IsRestrictedItem(txtEntry->text()))
        return false;
    ui::Notify(QStringLiteral("This ITEM/SERVICE/EXAM is restricted for cash basis patients."), ui::Icon::Warning);
    return true;
}

bool frmPHEntry::found(components::DrugItem &drug)
{
    if (searchItem(drug, txtEntry->text()))
        return true;
    ui::Notify(QStringLiteral("Code does not exist."));
    return false;
}

// With gAppendDrugDescCharge on, the drug name and its description are joined by one space.
QString frmPHEntry::ItemDescription(const components::DrugItem &drug)
{
    return gAppendDrugDescCharge ? drug.DrugName + u' ' + drug.Description : drug.DrugName;
}

bool frmPHEntry::itemLookUp(Path path)
{
    // Typed paths A and C check the cash-basis restriction here; picked paths do not. C and E
    // preset quantity 1, while A and F set Generic to "0" and leave the quantity empty.
    const bool typed = path == Path::A || path == Path::C;
    const bool presetQuantity = path == Path::C || path == Path::E;
    const PathRule rule = Rule(path);
    if (typed && restrictedForCashBasis())
        return false;
    components::DrugItem &drug = drugItem();
    if (!found(drug))
        return false;
    if (drug.Status) {
        ui::Notify(QStringLiteral("Item is inactive. Please check build file of items."), ui::Icon::Warning);
        if (rule.inactiveClearsRow)
            ClearCurrentRow();
        return false;
    }
    // A name typed or picked is replaced by the item's own code before the checks below compare
    // codes.
    txtEntry->setText(drug.DrugCode);
    const QString code = txtEntry->text();
    if (IsDuplicateItem(code)) {
        // the item picked through the generic search words its notice apart
        ui::Notify(path != Path::E ? QStringLiteral("Can't request the same medicine! Please check previous requests.")
                                   : QStringLiteral("Can't request the same medicine. Please check previous requests."));
        ClearCurrentRow();
        return false;
    }
    if (CheckExamPending(admission(), code, kPharmacy) || CheckExamProcessedToday(admission(), code, kPharmacy)
        || CheckNotAdministeredMeds(code)) {
        ClearCurrentRow();
        return false;
    }
    // A formulary refusal leaves the row as it is, while the earlier refusals clear it.
    if (formularyRefused())
        return false;

    const int row = mshflexEntry->Row();
    setCell(row, "Code", code);
    setCell(row, "Description", ItemDescription(drug));
    FillItemCells(row, code);
    if (presetQuantity)
        setCell(row, "Quantity", QStringLiteral("1"));
    else
        setCell(row, "Generic", QStringLiteral("0"));
    setCell(row, "Stat", statDefault());
    // The price is taken after the pending and formulary checks, so no company price is read for a
    // refused item.
    const db::Money price = itemPrice(drug, code);
    setCell(row, "Amount", plain(price));
    setCell(row, "UnitPrice", plain(price));
    if (rule.stockAndAlert && stockRefused(drug))
        return false;
    // picked by name with gByGeneric off: the list price shows until the quantity is confirmed
    if (path == Path::F)
        setCell(row, "Amount", plain(drug.Invent.SellingPriceIn));
    if (rule.stockAndAlert && gHighAlert)
        ShowHighAlertNotice();
    return true;
}

// The item class is passed as the revenue the company-price procedure asks for. For example, on a
// company account an item with a company price of 12.50 shows 12.50, while an item without one
// shows its selling price.
db::Money frmPHEntry::itemPrice(components::DrugItem &drug, const QString &code)
{
    // an item without a company price keeps its list price
    if (gIsCompanyPrice && IsCompanyAccount(admission()))
        if (const std::optional<db::Money> company = pharmacy::ReadCompanyPrice(code, m_kind.itemClass))
            return *company;
    return drug.Invent.SellingPriceIn;
}

// The check applies only when the PNF parameter is on, the entry is non-empty, the item is not on
// the list and the admission requires CF4. Then NoPNFByPass refuses outright; otherwise the
// nurse's No refuses. The row is not cleared either way.
bool frmPHEntry::formularyRefused()
{
    const QString text = txtEntry->text();
    if (!gParameters().CheckPNF() || text.isEmpty() || IsPNFItem(text) || !IsCF4Required(admission()))
        return false;
    if (gParameters().NoPNFByPass()) {
        ui::Notify(QStringLiteral("Item cannot be requested because it is tagged as Non-PNDF."));
        return true;
    }
    return ui::MsgBox(QStringLiteral("Item is not under PNF list. Would you like to continue?"), ui::Buttons::YesNo,
                      ui::Icon::Question, QStringLiteral("Confirmation"))
           == ui::Answer::No;
}

// With gAllowZeroOnHand set, an item with zero or less on hand is refused and its row cleared.
// With the flag off, any stock passes.
bool frmPHEntry::stockRefused(components::DrugItem &drug)
{
    if (!gAllowZeroOnHand || drug.Invent.StockOnHand > db::Quantity())
        return false;
    ui::Notify(QStringLiteral("There is no stock left for ") + drug.DrugName
                   + QStringLiteral(". The system can't process the specified item."),
               ui::Icon::Critical);
    ClearCurrentRow();
    return true;
}

// Loads the row's own item into the shared drug item: a medicine row marked Generic "1" through
// the generic search, any other through the item search. Returns false when the item is not found.
bool frmPHEntry::loadRowItem(components::DrugItem &drug, int row)
{
    const QString code = cell(row, "Code");
    if (m_kind.medicine && cell(row, "Generic") == QLatin1String("1"))
        return drug.Generic.Search(code);
    return searchItem(drug, code);
}

// Runs after a refused save has been told, so the rows on screen carry prices read now. Rows that
// are empty, generic or not found are skipped. A row with a quantity gets amount = quantity × new
// price, e.g. 3 at 12.50 gives 37.50.
void frmPHEntry::repriceRows()
{
    components::DrugItem &drug = drugItem();
    for (int r = 1; r < mshflexEntry->Rows(); ++r) {
        const QString code = cell(r, "Code").trimmed();
        // a generic request names no item to price
        if (code.isEmpty() || (m_kind.medicine && cell(r, "Generic") == QLatin1String("1")) || !searchItem(drug, code))
            continue;
        const db::Money price = itemPrice(drug, code);
        setCell(r, "UnitPrice", plain(price));
        if (!cell(r, "Quantity").trimmed().isEmpty())
            setCell(r, "Amount", plain(db::Quantity::read(cell(r, "Quantity")).times(price)));
    }
}

// Empties and hides the entry box and sends the grid back to col on the current row, so the nurse
// enters that cell again.
void frmPHEntry::refuseCell(int col)
{
    txtEntry->clear();
    txtEntry->hide();
    m_entry->Go(mshflexEntry->Row(), col);
}

bool frmPHEntry::dosageStep()
{
    components::clsCodeSearch *search = CodeSearch();
    if (!search)
        throw std::runtime_error("The code search component is not started.");
    // A found dosage writes its code and sets the quantity to its frequency, e.g. frequency 3
    // makes the quantity 3.
    if (!search->SearchListing(txtEntry->text(), 16)) {
        ui::Notify(QStringLiteral("Dosage code does not exist."));
        return false;
    }
    const int row = mshflexEntry->Row();
    setCell(row, "Dosage", search->DosageRecord.ResultCode);
    setCell(row, "Quantity", QString::number(search->DosageRecord.Frequency));
    // With stock checks on, a frequency above the row's stock empties both dosage and quantity and
    // returns the nurse to the dosage cell.
    if (gAllowZeroOnHand) {
        // the row's own item, not the one looked up last on another row
        components::DrugItem &drug = drugItem();
        if (loadRowItem(drug, row) && db::Quantity::read(cell(row, "Quantity")) > drug.Invent.StockOnHand) {
            ui::Notify(QStringLiteral("There is no enough stock left for ") + drug.DrugName + QStringLiteral(". Remaining stock is ")
                           + drug.Invent.StockOnHand.toString() + QStringLiteral(". The system can't process the specified item."),
                       ui::Icon::Critical);
            setCell(row, "Dosage", QString());
            setCell(row, "Quantity", QString());
            refuseCell(col("Dosage"));
            return false;
        }
    }
    return true;
}

// Refusals come in order: not above zero, not all digits, outside the medicine-quantity range,
// then more than stock (only with gAllowZeroOnHand). Each returns the nurse to the quantity cell,
// and the stock refusal also empties it. On success amount = quantity × unit price, e.g. 4 at
// 12.50 gives 50.00.
bool frmPHEntry::quantityStep()
{
    const int row = mshflexEntry->Row();
    const QString text = txtEntry->text();
    if (db::val(text) <= 0) {
        ui::Notify(QStringLiteral("Quantity should be greater than zero(0)."));
    } else if (!IsAllDigits(text)) {
        ui::Notify(QStringLiteral("You are only allowed to enter whole number for quantity."));
    } else if (!rules::plausible(rules::Measure::MedicineQuantity, db::val(text))) {
        ui::Notify(rules::rangeRefusal(rules::Measure::MedicineQuantity));
    } else {
        components::DrugItem *drug = gAllowZeroOnHand ? &drugItem() : nullptr;
        if (drug && loadRowItem(*drug, row) && db::Quantity::read(text) > drug->Invent.StockOnHand) {
            ui::Notify(QStringLiteral("Stock is not enough for the quantity entered. Remaining stock is: ")
                       + drug->Invent.StockOnHand.toString());
            setCell(row, "Quantity", QString());
        } else {
            setCell(row, "Quantity", text);
            const db::Money amount = db::Quantity::read(text).times(db::Money::parse(cell(row, "UnitPrice")));
            setCell(row, "Amount", plain(amount));
            return true;
        }
    }
    refuseCell(col("Quantity"));
    return false;
}

// Y or N is accepted in either case and with surrounding spaces. Anything else resets STAT to its
// default, which is Y under the bypass.
bool frmPHEntry::statStep()
{
    const QString typed = txtEntry->text().trimmed().toUpper();
    if (typed != QLatin1String("Y") && typed != QLatin1String("N")) {
        ui::Notify(m_kind.statRefusal);
        setCell(mshflexEntry->Row(), "Stat", statDefault());
        return false;
    }
    setCell(mshflexEntry->Row(), "Stat", txtEntry->text());
    return true;
}

// An empty dosage becomes "NA" after the notice and is accepted, so this step does not refuse.
bool frmPHEntry::dosageTextStep()
{
    if (txtEntry->text().isEmpty()) {
        ui::Notify(QStringLiteral("Dosage is required. (DEFAULT VALUE: NA if NOT APPLICABLE)."));
        txtEntry->setText(QStringLiteral("NA"));
    }
    setCell(mshflexEntry->Row(), "DosageText", txtEntry->text());
    return true;
}

// Copies only while the entry box is shown over the DosageText cell of a data row, so focus
// leaving any other cell writes nothing.
void frmPHEntry::keepTypedDosage()
{
    if (!txtEntry->isHidden() && mshflexEntry->Col() == col("DosageText") && mshflexEntry->Row() >= 1)
        setCell(mshflexEntry->Row(), "DosageText", txtEntry->text());
}

bool frmPHEntry::eventFilter(QObject *o, QEvent *e)
{
    // the dosage reaches its cell when the nurse moves to a button or another cell
    if (o == txtEntry && e->type() == QEvent::FocusOut && m_withDosage)
        keepTypedDosage();
    return ui::Dialog::eventFilter(o, e);
}

void frmPHEntry::cmdMedOption_Click(int index)
{
    try {
        switch (index) {
        case 0: Save(); break;
        case 1: Close(); break;
        case 2: Delete(); break;
        default: break;
        }
    } catch (const std::exception &e) {
        // a failing save reaches here after its rollback, the rows still on screen
        if (const auto *refused = dynamic_cast<const db::DbError *>(&e); refused && refused->number() == db::DbError::Refused) {
            if (TellFailedSave(e, m_admission))
                try {
                    repriceRows();
                } catch (const std::exception &again) {
                    ShowErrorNotice(again);
                }
        }
        else if (m_kind.saveErrorWarning)
            ui::MsgBox(m_kind.saveError + ErrorDescription(e), ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Warning"));
        else
            ui::MsgBox(m_kind.saveError + ErrorDescription(e), ui::Buttons::OK);
    }
}

// The admission checks come before the grid: a closed account, a department clearance for this
// revenue, and a sent final discharge notice when requests after it are forbidden. Then row 1 must
// have a description.
bool frmPHEntry::checksPass()
{
    if (IsAccountClosed())
        return false;
    if (IsClearedByDepartment(admission(), m_kind.revenue)) {
        ui::Notify(gate::ClearanceMessage(m_kind.departmentWords, false));
        return false;
    }
    if (gNoRequestingAfterFinalNotice && IsDischargeNoticeSent(admission())) {
        ui::Notify(QStringLiteral("Final discharge order was already sent for ") + gCurrentChart.patientName + u'.', ui::Icon::Critical);
        return false;
    }
    if (cell(1, "Description").isEmpty()) {
        ui::Notify(m_kind.emptyGrid);
        return false;
    }
    return rowsPass();
}

// Rows without a description are skipped. The first row missing a dosage code (medicines), a
// quantity, or a dosage text (dosage variant) stops the save with its notice.
bool frmPHEntry::rowsPass()
{
    for (int r = 1; r < mshflexEntry->Rows(); ++r) {
        const QString description = cell(r, "Description");
        if (description.trimmed().isEmpty())
            continue;
        if (m_kind.medicine && cell(r, "Dosage").trimmed().isEmpty()) {
            ui::Notify(QStringLiteral("Please provide dosage for ") + description + u'.');
            return false;
        }
        if (cell(r, "Quantity").isEmpty()) {
            ui::Notify(QStringLiteral("Please enter quantity to request for ") + description + u'.');
            txtEntry->hide();
            txtEntry->clear();
            return false;
        }
        if (m_withDosage && cell(r, "DosageText").isEmpty()) {
            ui::Notify(QStringLiteral("Dosage cannot be empty!"), ui::Icon::Critical);
            if (!txtEntry->isHidden())
                txtEntry->setFocus();
            return false;
        }
    }
    return true;
}

// Supplies always send Generic "0", and the dosage text is attached only in the dosage variant.
std::optional<std::vector<pharmacy::RequestRow>> frmPHEntry::gatherRows()
{
    std::vector<pharmacy::RequestRow> rows;
    for (int r = 1; r < mshflexEntry->Rows(); ++r) {
        if (!IsRowComplete(r)) {
            // an item that would silently not be sent (a price that never came, for one)
            if (!cell(r, "Description").trimmed().isEmpty()) {
                ui::Notify(QStringLiteral("The request for ") + cell(r, "Description").trimmed()
                           + QStringLiteral(" is incomplete. Please complete or delete the row."));
                return std::nullopt;
            }
            continue;
        }
        pharmacy::RequestRow row{cell(r, "Code"), cell(r, "Description"), cell(r, "Dosage"), cell(r, "Quantity"),
                                 cell(r, "Amount"), cell(r, "Remarks"), m_kind.medicine ? cell(r, "Generic") : QStringLiteral("0"),
                                 cell(r, "Stat"), std::nullopt};
        if (m_withDosage)
            row.dosage = cell(r, "DosageText");
        rows.push_back(row);
    }
    return rows;
}

void frmPHEntry::Save()
{
    if (!checksPass())
        return;
    const std::optional<std::vector<pharmacy::RequestRow>> rows = gatherRows();
    if (!rows)
        return;
    // The doctor's answer reaches the save through gRequestingDoctorCode and
    // gRequestingDoctorName.
    AskRequestingDoctor();
    // the supervisor's approval of a bypass stays in gValidationRemarks for the notes
    while (!ValidateUserFor(gCurrentChart.patientName, m_admission.idNum, 0, true)) {
        if (ui::MsgBox(m_kind.validationQuestion,
                       ui::Buttons::YesNo, ui::Icon::Information, QStringLiteral("Confirmation"))
            == ui::Answer::No)
            return;
    }
    // Refreshes gServerDate, which becomes the request time.
    GetServerDate();
    pharmacy::RequestSave save;
    save.admission = m_admission;
    save.patientType = PatientTypeOf(m_admission.idNum);
    save.revenue = m_kind.revenue;
    // Supplies send quantity and amount as typed, while medicines send them as numbers.
    save.typedNumbers = !m_kind.medicine;
    save.requested = gServerDate;
    save.doctorCode = gRequestingDoctorCode;
    save.doctorName = gRequestingDoctorName;
    save.userId = gValidatedUserId;
    save.stationCode = gStationCode;
    save.statBypass = gStatBypass;
    save.supervisorId = gSupervisorId;
    save.validationRemarks = gValidationRemarks;
    save.rows = *rows;
    // A throw here reaches cmdMedOption_Click with the window still open; the form prints and the
    // window closes only after the commit.
    const pharmacy::SavedRequests saved = pharmacy::SaveRequests(save);
    if (gPrintPHCSRequest)
        PrintRequestForm(saved.room);
    accept();
}

// A print failure after a save does not undo the save. Supplies show the general error notice, and
// medicines a Warning box asking to notify IT.
void frmPHEntry::PrintRequestForm(const QString &room)
{
    try {
        ShowRequestForm(RequestFormValues(false, m_kind.revenue, QString(), room), m_kind.formCaption);
    } catch (const std::exception &e) {
        if (m_kind.saveErrorWarning) {
            ShowErrorNotice(e);
            return;
        }
        ui::MsgBox(ErrorDescription(e) + QStringLiteral("\r\n\r\nPlease notify your IT Department."),
                   ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Warning"));
    }
}

// Asks for confirmation by the row's description before the entry grid removes the row.
void frmPHEntry::Delete()
{
    const int row = mshflexEntry->Row();
    if (!RowHasData(row)) {
        ui::Notify(QStringLiteral("Row cannot be deleted because there are no entries yet."));
        return;
    }
    if (ui::MsgBox(QStringLiteral("Are you sure to delete ") + cell(row, "Description") + u'?', ui::Buttons::YesNo,
                   ui::Icon::Question, QStringLiteral("Confirmation"))
        == ui::Answer::No)
        return;
    m_entry->DeleteCurrentRow();
}

// Confirmation is asked only when row 1 has a description, an empty first row being taken as an
// empty grid.
void frmPHEntry::Close()
{
    if (!cell(1, "Description").isEmpty()
        && ui::MsgBox(QStringLiteral("You will lose entered requests. Do you want to close the window?"), ui::Buttons::YesNo,
                      ui::Icon::Warning, QStringLiteral("Confirmation"))
               == ui::Answer::No)
        return;
    reject();
}
