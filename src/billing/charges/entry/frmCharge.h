#pragma once
#include "billing/EntryLocks.h"
#include "billing/TypedLines.h"
#include "foundation/BabyName.h"
#include "billing/engine/ChargeEditorWindow.h"
#include "billing/engine/ChargeEntryRows.h"
#include "billing/dialogs/frmMeals.h"
#include "foundation/UnsavedWork.h"
#include "foundation/charges/ChargeWindowSetup.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Forms.h"

#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ChargeCellEditor;
struct ChargeLine;
struct UnusedPackageItem;
class PostedChargesList;
class PostedChargeCommands;
namespace ui {
class ColumnTable;
class FlexGrid;
class ListView;
} // namespace ui

// "POST CHARGES": the nurse enters charges of any department in mshflexEntry, one
// ChargeEntryRow per line, through the floating cell editor txtEntry, and sees the charges
// already posted in MSHFlexList. Opened beside the chart for one admission, whose header and
// Admission value it keeps: every query and slip of the window names its own admission (room,
// account), never the chart's or the ward's, which may have moved on to another patient.
//
// Enter in the editor runs ChargeCellEditor's steps. A failing load shows the error notice
// and unloads the window. A failure while the editor handles a key is reported with its
// number and description under "Error While Posting Charges" (a number cell without a number
// with its own message); the rows stay as they were and the window stays open.
class frmCharge : public QWidget,
                  public ui::SingleInstance<frmCharge>,
                  public MealReceiver,
                  public PatientHeaderBoxes,
                  public ChargeEditorWindow,
                  public UnsavedWork,
                  private ui::EntryGridWindow {
    Q_OBJECT
public:
    frmCharge();
    ~frmCharge() override;

    // The opener's steps: the department list, the station, the caption and the header.
    void Open(const ChargeWindowSetup &setup);
    // Settings, layout and buttons; false (after the error notice) when it failed.
    bool Form_Load();

    void setMealAmount(db::Money amount) override { m_mealAmount = amount; }
    void setMealRemarks(const QString &remarks) override { m_mealRemarks = remarks; }
    db::Money mealAmount() const { return m_mealAmount; }
    QString mealRemarks() const { return m_mealRemarks; }

    void LayoutEntryGrid();
    // "CDF", client PARD only: enabled when the admission's CDF has a balance. DbError when
    // the summary cannot be read.
    void ShowCdfButton();
    void PutTextBox(int col, int row) { m_entry->PutTextBox(col, row); }
    bool IsRowComplete(int row) const override;
    void AddNextRow(int row) { m_entry->AddNextRow(row); }
    // The code is passed trimmed; compared exactly with the department list.
    bool IsListedDepartment(const QString &code) const override;
    // F3: row 1 is emptied, any other row removed (the numbers of the rest stay).
    void ClearCurrentRow(int row);
    // A line of the current row's department with this item on another row but the last.
    bool IsItemInGrid(const QString &code) const override;
    bool RowHasEntries(int row) const { return m_entry->RowHasData(row); }
    // Two data rows with the same department, item and description (trimmed).
    bool HasDuplicateLines() const;
    // With NRMealDoctors, an "NR" row's amount gains its doctors' meal amount.
    void AddDoctorsMealAmount(int row);
    // Tells the nurse and answers true when the item is refused to cash-basis patients. A
    // failure (a department without a revenue row too) shows the error notice and answers
    // false.
    bool IsRestrictedItem(const QString &itemCode, const QString &departmentCode);
    // The step that ends every accepted Enter of the editor; `col` is the column it was in.
    void Advance(int col) { m_entry->Advance(col); }
    void LoadPostedCharges();

    // Command1. The save checks every line and asks before anything is written, then posts
    // the grid as one charge slip in one transaction; a failure shows the error notice and
    // leaves the grid as it was for another try. After a save the window is loaded afresh and
    // the slip printed. When the admission changed since the window read it (before the
    // question, or under the save's lock), nothing is posted and the nurse is told what
    // changed: a discharge refuses; a move or another account is followed (AdmissionChanged).
    void SaveCharges();
    // The admission the window holds and posts to; none when it was opened without one (it
    // then works from its header alone).
    const std::optional<Admission> &heldAdmission() const { return m_admission; }
    // Removes the current line after asking (or empties the only one) and numbers the rest.
    void DeleteLine();
    void IgnoreAll();
    // "&Close" and the close box: asked first, naming the baby and the typed lines (No the
    // default when any).
    void CloseWindow() { m_leave.leave(); }
    AtExit settleAtExit() override { return m_leave.atExit(); }
    // A line of the grid holds something.
    bool HasUnsavedLines() const;
    // Before the window is loaded for another baby (`nextPatient`): true when it holds no
    // unsaved line or the nurse answers to save them for this window's own admission (and the
    // save went through) or to drop them; false when she keeps them (Cancel, or the box
    // closed) or the save did not go through. The lines are never touched otherwise.
    bool LetGoOfLines(const QString &nextPatient);

    // "&View NICU Packages": the picker adds a package's lines to the grid and its left-out
    // items to mshflexPackageItems; the package lines are then painted. A failing check shows
    // the error notice; the grid stays as it was.
    void ViewPackages();
    // A line the picker added: column 15 holds its package.
    bool IsPackageLine(int row) const;
    bool HasPackageLines() const;
    // Package lines light red from column 1; with HidePackageItemPrice their prices unreadable.
    void MarkPackageLines();
    void HidePackagePrices();

    ui::EntryGrid &entry() { return *m_entry; }
    ChargeCellEditor &cellEditor() { return *m_editor; }
    PostedChargesList &postedList() { return *m_posted; }
    PostedChargeCommands &postedCommands() { return *m_postedCommands; }

    QLabel *lblDeptCode;
    ui::FlexGrid *mshflexEntry;
    QLineEdit *txtEntry;
    ui::ListView *lvwDepartments;
    QLabel *lblMessage;
    ui::FlexGrid *MSHFlexList;
    ui::FlexGrid *mshflexPackageItems; // ExcludedPackageItemRow, never shown
    QLineEdit *txtMessage;
    QLabel *lblNote;
    QGroupBox *frOxLegend;
    QPushButton *cmdCloseTank;
    QPushButton *cmdCDF;
    QPushButton *cmdOption[2]; // Reprint, Revoke
    QPushButton *Command1[6];  // Save, View NICU Packages, Close, Refresh, Delete, Ignore All

    // Columns the editor may not enter; set again on every entered cell.
    EntryLocks LockedColumns;
    bool InventorySwitch89 = false;
    // The markup of admission type "9", recomputed by every Enter on an item.
    bool MarkupApplies = false;
    QString MarkupPercent = QStringLiteral("0");

    // The charge-row rules as this window takes them (frmChargeEditing.cpp).
    const ChargeEditorSettings &editorSettings() const override;
    ui::FlexGrid &chargeGrid() const override { return *mshflexEntry; }
    QLineEdit &chargeEditor() const override { return *txtEntry; }
    ui::EntryGrid &chargeEntry() override { return *m_entry; }
    QString admission() const override;
    QString admissionRoom() const override;
    QString patientName() const override;
    QString serviceRateClass() override;
    db::Money inventoryPrice(const components::DrugItem &drug) const override;
    bool searchesByAdmission() const override;
    void beforeItemLookUp() override;
    bool refusesItem(const QString &code, const QString &dept) override;
    bool marksUpStock() const override;
    db::Money markupPercent() const override;
    void amountSet(int row) override { AddDoctorsMealAmount(row); }
    void quantityConfirmed() override;

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    LeaveQuestion m_leave{*this, QStringLiteral("Are you sure you want to leave Post Charges?"),
                          [this] { return WholeNamedBaby(txtPatient->text(), m_idNum); }, [this] { return TypedLinesOf(*m_entry); }};
    bool IsLockedColumn(int col) const override;
    bool CanEnterCell() override;
    bool TakesEditor(int row, int col) const override;
    bool EnterStep(int col) override;
    bool CanMoveTo(int targetRow, int col) const override;
    int LastEditableColumn() const override;
    bool AddsRowAfterEnter(int col) const override;
    int FilterChar(int ascii) const override;
    void DeleteRow() override;
    void ReportFailure(const std::exception &e) override;

    // The save's checks before it asks; the lines to post, or nothing after a refusal.
    std::optional<std::vector<ChargeLine>> linesToPost();
    // Tells the nurse what changed; a followed change takes `now` and prices the typed lines
    // again for it first. The lines stay in the grid either way.
    void AdmissionChanged(const AdmissionChange &change, const std::optional<Admission> &now);
    ChargeLine lineOf(int row) const;
    // A stock line whose amount is below its quantity times its unit price.
    bool stockAmountShort(int row) const;
    // The package items the save records with the slip: none unless a package line is posted.
    std::vector<UnusedPackageItem> unusedPackageItems() const;
    void ResetPackageItems();
    QString cell(int row, const char *key) const;
    QWidget *buildHeader();

    ui::EntryGrid *m_entry = nullptr;
    PostedChargesList *m_posted = nullptr;
    PostedChargeCommands *m_postedCommands = nullptr;
    std::unique_ptr<ChargeCellEditor> m_editor;
    db::Money m_mealAmount;
    QString m_mealRemarks;
    std::optional<Admission> m_admission;
    QString m_idNum; // the admission number the window was opened for (txtId shows it)
};

// Shows the post-charges window for the admission of `setup` beside the chart: the open one
// when it holds that admission, else a freshly loaded one. When the open one holds unsaved
// lines of another admission the nurse is asked first (LetGoOfLines). Nothing when the load
// failed, or when the nurse kept the other admission's lines (that window is shown as it
// stands).
QWidget *ShowPostCharges(const ChargeWindowSetup &setup);
