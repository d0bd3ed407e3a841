#pragma once
#include "billing/TypedLines.h"
#include "foundation/BabyName.h"
#include "foundation/UnsavedWork.h"
#include "billing/EntryLocks.h"
#include "foundation/charges/ChargeWindowSetup.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Forms.h"

#include <QHash>
#include <array>
#include <memory>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class AssessmentCellEditor;
struct AssessmentRow;
namespace ui {
class ColumnTable;
class FlexGrid;
class KeptSelection;
class ListView;
} // namespace ui

// "Assessment Entry For Clinical Departments": the nurse assesses services, exams and items
// of the clinical departments for payment at the cash counter, one line per row of
// mshflexEntry, typed through the floating editor txtEntry. Everything it needs is placed
// in its controls by the chart (Open) before it is shown modally.
//
// A failure while the editor handles a key shows the error notice (a number cell without a
// number its own message); the rows stay as they were and the form stays open.
class frmAssessmentClinical : public ui::Dialog, public UnsavedWork, private ui::EntryGridWindow {
    Q_OBJECT
public:
    explicit frmAssessmentClinical(QWidget *parent = nullptr);
    ~frmAssessmentClinical() override;

    // "#", department, item, description, quantity, unit price, amount, three unused
    // columns, the row's stat answer, PSI flag, initial and last PSI reading, tank number,
    // specimen, remarks, fixed-rate flag.
    static const ui::ColumnTable &columns();

    // The chart's steps: department list, station and header boxes.
    void Open(const ChargeWindowSetup &setup);
    // The load steps, also run to start a fresh assessment: the settings read again and one
    // empty row. False (after the error notice) when the settings could not be read.
    bool Form_Load();

    // Row procedures of the entry grid.
    bool IsEntryRowComplete(int row) const;
    void AddEntryRow(int row) { m_entry->AddNextRow(row); }
    // Exact, with case; a blank code is never listed.
    bool IsListedDepartment(const QString &code) const;
    // The code on another row (the last one too) of the current row's department.
    bool IsDuplicateEntryItem(const QString &code) const;
    bool EntryRowHasData(int row) const { return m_entry->RowHasData(row); }
    // Row 1 is emptied; any other value removes row 2 (so calling it for rows 1, 2, ... in
    // turn leaves one empty row). The editor then goes to the last row's Dept.Code.
    void RemoveEntryRow(int row);
    // True when the editor does not open on the column of the current row (also passed
    // over by Enter): 0, 3, 6 and, while the row's unit price is fixed, 5.
    // Doctors' fees: the unit price is typed. Answered once per code while the form is
    // open; a failing read throws.
    bool IsProfessionalFee(const QString &departmentCode) const;
    // The row's unit price may be typed: a doctor's fee, column 17 "N" or gIsAllowEditAmount.
    bool IsPriceOpen(int row) const;
    // The column after which Enter goes to the next row.
    int LastColumnOf(int row) const;

    void PlaceEntryEditor(int col, int row) { m_entry->PutTextBox(col, row); }
    void EnterCell() { m_entry->EnterCell(); }
    // "E&xit" and the close box: leaves after the nurse confirms, asked naming the baby and the
    // typed lines (No the default when any).
    void ExitForm() { m_leave.leave(); }
    AtExit settleAtExit() override { return m_leave.atExit(); }

    // "&Save": the checks, the requesting doctor (ClinAssessRequireDx: none stops the save),
    // the nurse's validation, then every complete row under one new number in one
    // transaction, then the slip. A failing save shows the error notice and keeps the lines;
    // a failing slip shows it after the save stands.
    void SaveAssessmentLines();
    // The admission's assessment lines into MSHFlexList ("No Assessment Entered" when none). A
    // failing read shows the error notice.
    void LoadAssessmentList();
    // The current list row's slip again, "REPRINTED COPY", after the nurse validates. A revoked
    // assessment is refused; a failing slip shows the error notice.
    void Reprint();
    // Revokes the whole assessment of the current list row: refused when revoked or paid; asks,
    // naming every line of it and the total, then the validated nurse's right "22". When the
    // cashier or another station took it meanwhile nothing changes and the nurse is told why.
    // The list is read again on the same line, its new status in view.
    void Revoke();
    static const ui::ColumnTable &listColumns();
    QString listCell(int row, const char *key) const;
    // "&Ignore": one empty row.
    void IgnoreLines();
    // "&Delete": the current row after asking; the rows numbered 1, 2, 3 ... again.
    void DeleteLine();

    ui::EntryGrid &entry() { return *m_entry; }
    QString cell(int row, const char *key) const;
    void setCell(int row, const char *key, const QString &text);

    QLineEdit *txtPatient, *txtDoctor1, *txtDoctor2, *txtDoctor3, *txtId, *txtDob, *txtAge, *txtStatus;
    QLineEdit *txtPno, *txtRoom, *txtSex, *txtAdiet, *txtDateAdmitted, *txtDateDischarged, *txtBloodType, *txtDiagnosis;
    QLabel *lblDeptCode, *lblMessage, *lblNote;
    ui::ListView *lvwDepartments;
    ui::FlexGrid *mshflexEntry;
    QLineEdit *txtEntry, *txtMessage;
    QGroupBox *fraList;
    ui::FlexGrid *MSHFlexList;
    QPushButton *Command1[5]; // Save, Ignore, Exit, Refresh, Delete
    QPushButton *cmdOption[2]; // Reprint, Revoke
    QPushButton *cmdCDF;

    EntryLocks LockedColumns;

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    LeaveQuestion m_leave{*this, QStringLiteral("Are you sure you want to leave Clinical Assessment?"),
                          [this] { return WholeNamedBaby(txtPatient->text(), txtId->text()); }, [this] { return TypedLinesOf(*m_entry); }};
    bool IsLockedColumn(int col) const override;
    bool CanEnterCell() override;
    bool TakesEditor(int row, int col) const override;
    bool IsRowComplete(int row) const override { return IsEntryRowComplete(row); }
    bool EnterStep(int col) override;
    int LastEditableColumn() const override;
    bool AddsRowAfterEnter(int col) const override;
    bool MayAddRow() const override;
    bool CanMoveTo(int targetRow, int col) const override;
    int FilterChar(int ascii) const override;
    void DeleteRow() override;
    void ReportFailure(const std::exception &e) override;

    bool CheckBeforeSave();
    void listRowClicked();
    std::vector<AssessmentRow> RowsToSave() const;
    void layOutEntryGrid();
    QWidget *buildHeader();

    // A save refused because the admission changed since the form opened: a discharge is
    // told; after a move or another account the form takes the admission as it is now and
    // empties its lines, priced for the room it was opened in, for the nurse to enter again.
    void AdmissionChanged(const AdmissionChange &change, const std::optional<Admission> &now);

    ui::EntryGrid *m_entry = nullptr;
    ui::KeptSelection *m_picked = nullptr; // the list line the nurse picked, across reloads
    std::unique_ptr<AssessmentCellEditor> m_editor;
    std::optional<Admission> m_admission; // the chart's admission as it stood when the form opened
    mutable QHash<QString, bool> m_professionalFee;
};

// The chart's opener: the form filled from `setup` and shown modally; nothing when its
// load failed (the error notice was shown).
void ShowAssessmentClinical(const ChargeWindowSetup &setup);
