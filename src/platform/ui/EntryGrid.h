#pragma once
#include <QObject>
#include <QString>
#include <exception>
#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace ui {

class ColumnTable;
class FlexGrid;

// What the nurse may type into one column of an entry grid.
struct EntryColumn {
    const char *key;       // the column table's key
    int maxLength = 0;     // 0: no limit
    bool numeric = false;  // a number, weighed at Enter (refused in words); other columns go through the window's key filter
    QString prompt;        // shown while the column is edited; "" leaves the prompt as it is
};

// The refusal of a number cell's text that is no number: "25o0 is not a quantity.", the noun
// following the column's key (a price, an amount, a quantity).
QString NotANumberText(const QString &typed, const char *key);

// What each entry window supplies to the engine: its locks, its rows' completeness, its Enter
// steps and its key filter. The engine calls these during a key press, a click or a load.
class EntryGridWindow {
public:
    virtual ~EntryGridWindow() = default;
    // True when the editor skips the column on the grid's current row.
    virtual bool IsLockedColumn(int col) const = 0;
    // Runs first on entering a cell (the locks may follow the row); false keeps the editor
    // hidden and ends the entry.
    virtual bool CanEnterCell() { return true; }
    // Whether the editor may lie over an unlocked cell of `row`.
    virtual bool TakesEditor(int /*row*/, int /*col*/) const { return true; }
    virtual bool IsRowComplete(int row) const = 0;
    // Enter on the current cell: true hands the key press to the advance, false ends it; an
    // editor still shown then has its whole text selected, so the next key replaces it.
    virtual bool EnterStep(int col) = 0;
    // The column after which Enter goes to the first column of the next row.
    virtual int LastEditableColumn() const = 0;
    // Whether Enter on `col` of a complete row adds the next empty row.
    virtual bool AddsRowAfterEnter(int /*col*/) const { return true; }
    // Whether one more row may be added at all (a window's limit on lines).
    virtual bool MayAddRow() const { return true; }
    // Whether Up or Down may take the editor from column `col` to `targetRow`; false: the
    // key does nothing.
    virtual bool CanMoveTo(int /*targetRow*/, int /*col*/) const { return true; }
    // Runs first on each of the editor's moving keys (Enter, Home, End and the arrows).
    virtual void BeforeMovingKey() {}
    // With movesOnGridFocus: the move a key of the editor asked for, made once the grid has
    // the focus. True when the window made it; false leaves it to the engine.
    virtual bool MoveRequest(int /*key*/) { return false; }
    // The window's key filter for a typed character of a text column; 0 drops it.
    virtual int FilterChar(int ascii) const { return ascii; }
    // F3 anywhere in the window.
    virtual void DeleteRow() {}
    // A failure during a key press: the rows are already back as they were before it.
    virtual void ReportFailure(const std::exception &e) = 0;
};

// Where the editor lies over a cell, in twips from the cell's corner.
struct EditorOffsets {
    int left = 25;
    int top = 20;
    int width = -25;
};

// The engine of the request, charge, assessment and receivable entry grids: a FlexGrid
// with one floating text box laid over the cell being edited. The window keeps its grid,
// editor and prompt label (named as it knows them) and hands them in with its column table,
// the typing rules of its columns and the window callbacks.
//
// Rows: row 0 is the heading; column 0 holds the row number given when the row was added
// (RowCounter), unless the window keeps it (ownFirstColumn); the last row is normally the empty row for the next item, and at most one
// empty row is ever added. A row without an item (its item column empty) opens only its
// code column.
class EntryGrid : public QObject {
    Q_OBJECT
public:
    struct Setup {
        std::vector<EntryColumn> columns; // the editable columns' rules; others: no limit, window filter
        int codeCol = 1;                  // the column Home stops at, and the first of a row
        int itemCol = 2;                  // empty on a row that has no item yet; -1: every row
                                          // opens all its unlocked columns
        int endBound = 0;                 // End never steps to this column or beyond; 0: Cols - 3
        int leaveBound = 0;               // leaving a column below it offers the row to AddNextRow; 0: Cols - 3
        int advanceBound = 0;             // the advance steps to no column beyond it and stays when none
                                          // is unlocked; 0: up to the last column, stopping there
        bool keepFirstRow = false;        // F3 empties row 1 and removes any other row, the last one too
        bool signedRowNumbers = false;    // row numbers with a blank in the place of a sign (" 12")
        EditorOffsets offsets;
        // The column whose editor has the look-up button "..." at its right end, the editor
        // narrowed by the button; -1: no button.
        int findCol = -1;
        // Runs when the nurse leaves a cell while the editor is shown over it, before the
        // editor's unconfirmed text is dropped.
        std::function<void()> beforeLeavingCell;
        // Leaving a cell by mouse (or an arrow) keeps the editor's changed text as Enter would,
        // through the window's EnterStep; off, text typed but not confirmed is dropped (a
        // code cell whose Enter looks an item up).
        bool commitOnLeave = false;
        // The window keeps column 0 for a text of its own: the engine writes no row numbers.
        bool ownFirstColumn = false;
        // The column whose editor has an up-down control at its right end (UpDownClicked),
        // the editor narrowed by it; -1: none.
        int upDownCol = -1;
        // Home, End, the arrows and the page keys in the editor hide it and give the grid the
        // focus; the move (MoveRequest first) is made when the grid gets it.
        bool movesOnGridFocus = false;
    };

    // The columns are checked against `table` (std::logic_error for an unknown key). The grid
    // gets its layout and widths from the table. Keys of `form` are previewed: F3 calls
    // DeleteRow.
    EntryGrid(QWidget *form, FlexGrid *grid, QLineEdit *editor, QLabel *prompt, const ColumnTable &table,
              EntryGridWindow &window, Setup setup);

    FlexGrid &grid() const { return *m_grid; }
    QLineEdit &editor() const { return *m_editor; }
    const ColumnTable &table() const { return m_table; }
    // The look-up button (`cmdFind`), or nullptr when the setup asked for none.
    QPushButton *findButton() const { return m_find; }
    // The up-down control (`UpDown`), or nullptr when the setup asked for none.
    QWidget *upDown() const { return m_upDown; }

    // Two rows (heading and row 1 numbered 1), the editor over row 1's code cell.
    void Reset();

    int RowCounter() const { return m_rowCounter; }
    // For a window that removes rows itself.
    void setRowCounter(int counter) { m_rowCounter = counter; }
    int MaxLength(int col) const;
    bool IsNumeric(int col) const;

    // Lays the editor over the cell and shows it with the cell's text and the column's
    // prompt, unless the column is locked, the window refuses the cell, or the row has no
    // item yet and `col` is past the code column.
    void PutTextBox(int col, int row);
    // The cell-entry steps on the current cell: length, the cell's text all selected, the
    // editor placed and focused.
    void EnterCell();
    // Appends the next empty row when `row` (and, from the second data row on, the last
    // row) is complete.
    void AddNextRow(int row);
    // Discards the current row: removed, or emptied when it is the last or only one (with
    // keepFirstRow: emptied when it is row 1, else removed); then the code cell of the last
    // row is entered.
    void ClearCurrentRow();
    // After a confirmed cell: the next row when complete, then the next unlocked column, or
    // the next row's code cell after the last editable column.
    void Advance(int col);
    // The text of `row` at columns 1 onward, any of them not blank.
    bool RowHasData(int row) const;
    // Removes the current row (empties it when it is the only data row), numbers the rows
    // 1, 2, 3 ... again and hides the editor.
    void DeleteCurrentRow();
    // Moves the current cell to (row, col) and runs the cell-entry steps.
    void Go(int row, int col);

    // The editor's key-down handling; `key` is set to 0 when consumed.
    void KeyDown(int &key);

signals:
    // The look-up button was pressed; the current cell is the one it stands beside.
    void FindClicked();
    // An arrow of the up-down control was pressed: +1 up, -1 down.
    void UpDownClicked(int step);

private:
    void placeSide();
    void runMoveRequest();
    void move(int key, bool request); // the rows come back as they were when it fails
    void leaveCell();
    void setLengthKeepingSelection(int length);
    void place(int col, int row); // the editor's geometry over the cell
    void dispatch(int key);
    // True unless `col` is a number column whose editor holds no number; then the nurse is
    // told so and the text stays, selected.
    bool numberAccepted(int col);
    void showPrompt();
    QString rowNumber(int n) const;
    struct Snapshot {
        int rows, row, col, rowCounter;
        std::vector<QStringList> cells;
    };
    Snapshot snapshot() const;
    void restore(const Snapshot &s);

    FlexGrid *m_grid;
    QLineEdit *m_editor;
    QLabel *m_prompt;
    const ColumnTable &m_table;
    EntryGridWindow &m_window;
    Setup m_setup;
    std::vector<const EntryColumn *> m_byCol;
    QPushButton *m_find = nullptr;
    QWidget *m_upDown = nullptr;
    int m_moveRequest = 0; // the key whose move waits for the grid's focus
    int m_rowCounter = 1;
};

} // namespace ui
