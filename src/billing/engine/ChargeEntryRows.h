#pragma once
// What the charge windows (post charges, receivable, cash and clinical assessment) share of
// their entry grids: charge rows under the same patient header, tested the same way.
#include "platform/ui/EntryGrid.h"
#include "platform/ui/GridColumns.h"

#include <QList>
#include <QPair>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;
struct ChargeLine;
namespace ui {
class ColumnTable;
class FlexGrid;
class ListView;
} // namespace ui

// The first fifteen columns of a charge row, where the charge-row rules read them by key: the
// number, department to amount, the hidden location to picker columns and the oxygen readings.
// A window adds its own columns after the tank number.
std::vector<ui::GridColumn> ChargeRowColumns();
// The entry-grid rules every charge window shares: a row starts at its department and opens
// only that cell until it has one, F3 keeps row 1, row numbers are signed, and the editor sits
// over its cell. `leaveBound` and `advanceBound` as the engine takes them.
ui::EntryGrid::Setup ChargeEntrySetup(std::vector<ui::EntryColumn> columns, int leaveBound, int advanceBound);

// The layout and widths of an entry grid of `table`'s columns: the first columns from the
// heading of the description, the price and amount with gIsShowAmount, the hidden ones, and
// a dosage column (the 19th) with ShowDosagePostMedicines.
void LayoutChargeEntryColumns(ui::FlexGrid &grid, const ui::ColumnTable &table);
// The row is a complete line by the billing grids' one rule (IsCompleteLine).
bool IsCompleteChargeLine(const ui::FlexGrid &grid, int row);
// Row `row`'s cells as the posting takes them.
ChargeLine ChargeLineOf(const ui::FlexGrid &grid, int row);

// The sixteen read-only boxes of a charge window's patient header, named as the windows know
// them.
struct PatientHeaderBoxes {
    QLineEdit *txtPatient, *txtDoctor1, *txtDoctor2, *txtDoctor3, *txtId, *txtDob, *txtAge, *txtStatus;
    QLineEdit *txtPno, *txtRoom, *txtSex, *txtAdiet, *txtDateAdmitted, *txtDateDischarged, *txtBloodType, *txtDiagnosis;

    // The boxes on a new widget of `parent`, four to a line, each after its caption.
    QWidget *buildPatientHeader(QWidget *parent);
};

// The code (as passed, untrimmed) is an item of the department list; blank never is.
bool IsListedDepartment(const ui::ListView &departments, const QString &code);
// The item under the current row's department on another row but the last (trimmed).
bool IsItemOnAnotherRow(const ui::FlexGrid &grid, const QString &code);
// Two rows with the same trimmed department, item and description; empty rows ignored.
bool HasDuplicateChargeLines(const ui::FlexGrid &grid);
// A row the package picker added (its package column filled).
bool HasPackageLines(const ui::FlexGrid &grid);
// The package-items grid emptied: two rows, laid out.
void ResetPackageItems(ui::FlexGrid &packageItems);

// The "Department Codes" frame of a charge window with `list` ("Code", "Department") in it. A
// double-click on a code while the grid's current column is the department's and the editor
// is shown puts the code into the editor, for Enter to confirm.
QGroupBox *BuildDepartmentList(QWidget *form, ui::ListView *&list, const ui::FlexGrid *grid, QLineEdit *editor, int nameTwips);
// The chart's departments (code, name) after what the list holds.
void AddDepartments(ui::ListView &list, const QList<QPair<QString, QString>> &departments);
// The "Message" frame holding the editor's prompt.
QGroupBox *BuildMessageFrame(QWidget *form, QLabel *&prompt);
// The notice over an empty list ("No Charges Entered"), hidden until the list finds nothing.
QLineEdit *BuildEmptyListNotice(QWidget *parent, const QString &text);
