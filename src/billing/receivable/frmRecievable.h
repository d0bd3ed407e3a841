#pragma once
#include "billing/EntryLocks.h"
#include "billing/engine/ChargeEditorWindow.h"
#include "billing/engine/ChargeEntryRows.h"
#include "billing/engine/ChargePostingData.h"
#include "billing/receivable/ReceivablePatient.h"
#include "billing/TypedLines.h"
#include "foundation/BabyName.h"
#include "foundation/UnsavedWork.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Forms.h"

#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ChargeCellEditor;
struct ChargeLine;
class PostedChargeCommands;
class PostedChargesList;
class frmSearchRecievable;
struct UnusedPackageItem;
namespace ui {
class ColumnTable;
class FlexGrid;
class ListView;
} // namespace ui

// "Receivable Update": late charges for an admission billing still accepts, picked in the
// window's own patient search. The window keeps that patient (ReceivablePatient and the
// gReceivable* values); the ward list's current patient is left as the ward list set it, and
// closing the window points the patient component back at it.
//
// A failing read shows the error notice; what was entered stays on screen and the window
// stays open.
class frmRecievable : public QWidget,
                      public ui::SingleInstance<frmRecievable>,
                      public PatientHeaderBoxes,
                      public ChargeEditorWindow,
                      public UnsavedWork,
                      private ui::EntryGridWindow {
    Q_OBJECT
public:
    frmRecievable();
    ~frmRecievable() override;

    // ChargeEntryRow, as the post-charges window lays it out.
    static const ui::ColumnTable &columns();

    void setMenuSwitch(MenuSwitch menus) { m_menus = std::move(menus); }
    // The opening load, or (`reset`) the load after a save, which keeps the receivable
    // patient. False (after the error notice) when the settings could not be read.
    bool Form_Load(bool reset = false);

    // The header of gReceivableIdNum: an in-patient admission or a "B" visit; one the
    // patient component does not find leaves the header empty. A failing read shows the
    // error notice and leaves the header as it was.
    void LoadReceivablePatient();
    // A pick of the patient search, taken whole: the header read first and, found, shown
    // with the pick's numbers, company and patient, the posted list of the new admission and
    // (another baby) an empty entry grid. Refused (not found, a failing read) it tells why
    // and nothing of the window changes; false then.
    bool TakePick(const ReceivablePick &pick);
    void LoadChargingCodes();
    // The posted lines of the header's admission; the list keeps that admission.
    void LoadPostedCharges();
    // After a save or revoke of slip `slipNo`: only that slip's lines read again into the
    // list (the whole list when it holds another admission).
    void LoadPostedSlip(const QString &slipNo);

    // Commands.
    void ViewPackages();
    // "E&xit" and the close box: asked first, naming the baby and the typed lines (No the
    // default when any).
    void ExitWindow() { m_leave.leave(); }
    AtExit settleAtExit() override { return m_leave.atExit(); }
    void SearchPatient();
    void DeleteLine();
    // "&Save": checks every row and asks before anything is written, then posts the complete
    // rows on one "C" slip in one transaction (ReceivableSave.cpp). A failure rolls all of it
    // back and shows the notice; the rows stay as entered and "&Save" stays enabled. After a
    // save the window is reset for the same patient, the slip shown and the list reloaded.
    void SaveCharges();
    // "Revoke" of the posted list's current line, for the admission the list was loaded for
    // (ReceivableRevoke.cpp): checks, questions and sign-ins write nothing when refused; the
    // revoke runs in one transaction that verifies the line again. A failure shows the notice
    // and keeps the list as it was; a revoke reloads it.
    void RevokeLine();

    // Entry rows.
    bool IsEntryRowComplete(int row) const;
    void AppendEntryRow(int row) { m_entry->AddNextRow(row); }
    // Compared exactly (untrimmed) with the department list; blank is never listed.
    bool IsDepartmentListed(const QString &code) const;
    // The item under the current row's department on another row but the last.
    bool IsDuplicateEntry(const QString &code) const;
    // F3: row 1 is emptied, any other row removed; the editor goes to the last row.
    void DeleteEntryRow(int row);
    bool EntryRowHasData(int row) const { return m_entry->RowHasData(row); }
    // Two rows with the same trimmed (department, item, description); empty rows ignored.
    bool HasDuplicateEntries() const;
    bool HasPackageEntries() const;
    // The left-out items of the packages still in the entry grid, for the save to record.
    std::vector<UnusedPackageItem> unusedPackageItems() const;

    const ReceivablePatient &patient() const { return m_patient; }
    // The admission the posted list was loaded for: hospital and admission number.
    std::pair<QString, QString> listedAdmission() const { return m_listed; }
    ui::EntryGrid &entry() { return *m_entry; }
    frmSearchRecievable *searchWindow() const { return m_search; }

    ui::FlexGrid *mshflexEntry;
    QLineEdit *txtEntry;
    ui::FlexGrid *mshflexPackageItems; // ExcludedPackageItemRow, never shown
    QLabel *lblDeptCode;
    QLabel *lblNote;
    ui::ListView *lvwDepartments;
    QLabel *lblMessage;
    ui::FlexGrid *MSHFlexList;
    QLineEdit *txtMessage;
    QPushButton *Command1[6]; // Save, View NICU Packages, Exit, Search Patient, Delete, Refresh
    QPushButton *cmdOption[2]; // Reprint, Revoke

    // The columns the editor passes over on the current row; written by the cell editor
    // once a department is confirmed. Column 0 is always among them.
    EntryLocks LockedColumns;

    // The charge-row rules as this window takes them (ReceivableEditing.cpp): the AR codes of
    // "NIC" and "3", prices by the receivable patient's type and rate class, no markup, meals
    // or stat question.
    const ChargeEditorSettings &editorSettings() const override;
    ui::FlexGrid &chargeGrid() const override { return *mshflexEntry; }
    QLineEdit &chargeEditor() const override { return *txtEntry; }
    ui::EntryGrid &chargeEntry() override { return *m_entry; }
    QString admission() const override;
    QString admissionRoom() const override;
    QString patientName() const override;
    bool IsListedDepartment(const QString &code) const override { return IsDepartmentListed(code); }
    bool IsItemInGrid(const QString &code) const override { return IsDuplicateEntry(code); }
    QString serviceRateClass() override { return m_patient.roomClass; }
    db::Money inventoryPrice(const components::DrugItem &drug) const override;
    bool searchesByAdmission() const override;
    // The skip list follows the department confirmed last.
    void departmentConfirmed(const QString &dept) override;

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    LeaveQuestion m_leave{*this, QStringLiteral("Are you sure you want to leave Receivable Entry?"),
                          [this] { return WholeNamedBaby(txtPatient->text(), txtId->text()); }, [this] { return TypedLinesOf(*m_entry); }};
    bool IsLockedColumn(int col) const override;
    bool TakesEditor(int row, int col) const override;
    bool IsRowComplete(int row) const override { return IsEntryRowComplete(row); }
    bool EnterStep(int col) override;
    int LastEditableColumn() const override;
    bool AddsRowAfterEnter(int col) const override;
    int FilterChar(int ascii) const override;
    void DeleteRow() override;
    void ReportFailure(const std::exception &e) override;

    QWidget *buildHeader();
    void LayoutEntryGrid();
    // A header as read, not shown yet: the boxes' texts and the patient values beside them.
    struct HeaderRead {
        std::vector<std::pair<QLineEdit *, QString>> boxes;
        ReceivablePatient patient;
        QString firstName; // of the name txtPatient shows
        QString membership, admType;
        bool found = false;
    };
    // Throws what the patient component or the database throws.
    HeaderRead readHeader(const QString &hospNum, const QString &idNum, const ReceivablePatient &seed) const;
    void readInPatient(HeaderRead &h, const QString &idNum) const;
    void readOutPatient(HeaderRead &h, const QString &hospNum, const QString &idNum) const;
    void showHeader(const HeaderRead &h);
    void clearHeader();
    QString cell(int row, const char *key) const;
    ChargeLine lineOf(int row) const;
    // Where a credit line of the admission is charged: its room now, "OPD/ER" for a visit.
    QString revokeRoom(const QString &idNum) const;
    std::optional<std::vector<ChargeLine>> linesToPost();

    ui::EntryGrid *m_entry = nullptr;
    std::unique_ptr<ChargeCellEditor> m_editor;
    PostedChargesList *m_posted = nullptr;
    PostedChargeCommands *m_postedCommands = nullptr;
    frmSearchRecievable *m_search = nullptr;
    ReceivablePatient m_patient;
    std::pair<QString, QString> m_listed;
    MenuSwitch m_menus;
};
