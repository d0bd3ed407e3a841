#pragma once
#include "billing/TypedLines.h"
#include "foundation/BabyName.h"
#include "foundation/UnsavedWork.h"
#include "billing/EntryLocks.h"
#include "billing/assessment/AssessmentSave.h"
#include "billing/engine/ChargeEditorWindow.h"
#include "billing/engine/ChargeEntryRows.h"
#include "foundation/charges/ChargeWindowSetup.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Forms.h"

#include <QWidget>
#include <array>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class ChargeCellEditor;
namespace ui {
class ColumnTable;
class FlexGrid;
class KeptSelection;
class ListView;
} // namespace ui

// "Cash Assessment Entry": the items a cash-basis patient pays at the cash desk, entered in
// mshflexEntry and saved as one numbered assessment; the assessments already saved for the
// admission listed in MSHFlexList. The chart hands the window its admission, header and
// departments (ChargeWindowSetup); the window keeps them, the patient's slip values with
// them, whatever the ward list picks afterwards.
//
// A failing load or list read shows the error notice; the window stays open with what it
// holds.
class frmCashAssessment : public QWidget,
                          public ui::SingleInstance<frmCashAssessment>,
                          public PatientHeaderBoxes,
                          public ChargeEditorWindow,
                          public UnsavedWork,
                          private ui::EntryGridWindow {
    Q_OBJECT
public:
    frmCashAssessment();
    ~frmCashAssessment() override;

    // ChargeEntryRow as this window lays it out: 16 columns, the 16th the fixed-rate flag.
    static const ui::ColumnTable &columns();
    // The list's columns, in the station procedure's order after the row selector.
    static const ui::ColumnTable &listColumns();

    // Takes the chart's admission: header, departments, station and caption.
    void Open(const ChargeWindowSetup &setup);
    const ChargeWindowSetup &setup() const { return m_setup; }
    // The load steps, run again by the save. False (after the error notice) when they failed.
    bool Form_Load();
    void LoadAssessmentList();

    bool IsEntryRowComplete(int row) const { return IsCompleteChargeLine(*mshflexEntry, row); }
    void AppendEntryRow(int row) { m_entry->AddNextRow(row); }
    bool IsDepartmentListed(const QString &code) const { return ::IsListedDepartment(*lvwDepartments, code); }
    bool IsDuplicateEntry(const QString &code) const { return IsItemOnAnotherRow(*mshflexEntry, code); }
    bool EntryRowHasData(int row) const { return m_entry->RowHasData(row); }
    // F3: row 1 is emptied, its number too; another row is removed and the line counter
    // lowered, the other numbers kept. The editor then goes to the last row's department.
    void DeleteEntryRow(int row);
    int EntryLineCounter() const { return m_entry->RowCounter(); }
    // "E&xit" and the close box: asked first, naming the baby and the typed lines (No the
    // default when any).
    void ExitWindow() { m_leave.leave(); }
    AtExit settleAtExit() override { return m_leave.atExit(); }

    // The commands (frmCashAssessmentCommands.cpp). A save checks, asks, validates the nurse,
    // then writes every complete row under one number at once; a failure writes nothing, says
    // so and keeps every row. The slip and the list follow a save that was written.
    void SaveEntries();
    void IgnoreAll();
    void DeleteLine();
    void ListRowClicked();
    void Reprint();
    void Revoke();
    // A save refused because the admission changed since the window read it: a discharge is
    // told; a move or another account is followed (the room and slip values as they are now,
    // the typed lines priced again) and told, the nurse saving again.
    void AdmissionChanged(const AdmissionChange &change, const std::optional<Admission> &now);

    ui::EntryGrid &entry() { return *m_entry; }
    // Entries 0 to 5: the columns the editor passes over on the current row.
    EntryLocks LockedColumns;

    QLabel *lblDeptCode;
    ui::FlexGrid *mshflexEntry;
    QLineEdit *txtEntry;
    ui::ListView *lvwDepartments;
    QLabel *lblMessage;
    QLabel *lblNote;
    ui::FlexGrid *MSHFlexList;
    QLineEdit *txtMessage;
    QPushButton *Command1[5]; // Save, Ignore All, Exit, Refresh, Delete
    QPushButton *cmdOption[2]; // Reprint, Revoke
    QPushButton *cmdCDF;

    // The charge-row rules as this window takes them (CashCellEditor.cpp): the AR codes of
    // "ERM" and "1", prices by the window's own patient, the stat question, no amount to type.
    const ChargeEditorSettings &editorSettings() const override;
    ui::FlexGrid &chargeGrid() const override { return *mshflexEntry; }
    QLineEdit &chargeEditor() const override { return *txtEntry; }
    ui::EntryGrid &chargeEntry() override { return *m_entry; }
    QString admission() const override;
    QString admissionRoom() const override;
    QString patientName() const override;
    bool IsListedDepartment(const QString &code) const override { return IsDepartmentListed(code); }
    bool IsItemInGrid(const QString &code) const override { return IsDuplicateEntry(code); }
    QString serviceRateClass() override { return rateClass(); }
    db::Money inventoryPrice(const components::DrugItem &drug) const override;
    bool searchesByAdmission() const override;

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    LeaveQuestion m_leave{*this, QStringLiteral("Are you sure you want to leave Cash Assessment Entry?"),
                          [this] { return WholeNamedBaby(txtPatient->text(), m_setup.idNum); }, [this] { return TypedLinesOf(*m_entry); }};
    // The class letter of the window's patient: "A" in "ER/OPD", else its room's.
    QString rateClass() const;
    bool CanMoveTo(int targetRow, int col) const override;
    bool IsPriceOpen(int row) const;

    bool IsLockedColumn(int col) const override;
    bool CanEnterCell() override;
    bool TakesEditor(int row, int col) const override;
    bool IsRowComplete(int row) const override { return IsEntryRowComplete(row); }
    bool EnterStep(int col) override;
    int LastEditableColumn() const override;
    bool AddsRowAfterEnter(int col) const override;
    int FilterChar(int ascii) const override;
    void DeleteRow() override;
    bool MayAddRow() const override;
    void ReportFailure(const std::exception &e) override;

    QString cell(int row, const char *key) const;
    void connectCommands();
    bool checkBeforeSave();
    std::vector<AssessmentRow> rowsToSave() const;
    QVariantList slipValues(const QString &number, const QString &when, const QString &copyLabel) const;
    QString listCell(int row, const char *key) const;

    ui::EntryGrid *m_entry = nullptr;
    ui::KeptSelection *m_picked = nullptr; // the list line the nurse picked, across reloads
    std::unique_ptr<ChargeCellEditor> m_editor;
    ChargeWindowSetup m_setup;
};

// The chart's hand-over: the window for `setup`'s admission, shown in the work area. The
// open window for that admission is brought forward as it stands; one holding another
// admission takes the new one when its grid is empty, and is brought forward unchanged
// (after telling the nurse) while its rows hold entries. Nothing when the load failed or the
// window kept another admission.
QWidget *ShowCashAssessment(const ChargeWindowSetup &setup);
