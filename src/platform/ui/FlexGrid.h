#pragma once
#include <QSet>
#include "platform/ui/Units.h"

#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QTableView;

namespace db {
class Recordset;
}

namespace ui {

class FlexGridModel;

// The grid the windows fill and edit: row 0 and column 0 are fixed (headings and the row
// selector) and are counted in every index, so data rows run from 1 to Rows() - 1 and data
// columns from 1 to Cols() - 1. There is always at least one data row and one data column,
// so an emptied grid reads as "two rows, column 1 of row 1 empty". Widths and heights are
// in twips; colours are OleColor numbers.
//
// Events: LeaveCell (Row()/Col() still the old cell), then EnterCell and RowColChange (the
// new cell) when the nurse moves the current cell by mouse or keys; Click on a mouse
// click on a data cell, DblClick, Scroll, MouseDown (with MouseRow()/MouseCol() set).
// Picked: the nurse chose the current row, by a click on a data cell or by Enter or Space
// on the grid (the arrow keys bring her there), so a window that acts on a pick serves the
// keyboard as it serves the mouse. A grid whose Picked is heard takes Enter for itself
// rather than moving on to the next box. The menu key or Shift+F10 raises MouseDown with the
// right button on the current cell (MouseRow()/MouseCol() set to it), as a right-click does.
// Setting Row()/Col() from code moves the current cell silently: the windows run their
// own cell-entry step after a move, as they always did.
class FlexGrid : public QWidget {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget *parent = nullptr);
    ~FlexGrid() override;

    int Rows() const;
    void setRows(int n); // growing adds blank rows, shrinking drops the last; at least 2
    int Cols() const;
    void setCols(int n); // at least 2

    // "|" separates columns; a leading "<", ">" or "^" aligns the column left, right or
    // centre; the rest is the heading, blanks kept. Sets Cols to the number of columns and
    // each column's width to its heading's width, or to `twips[col]` where given (as
    // setColWidth; the heading is then not measured).
    void setFormatString(const QString &layout, const std::vector<int> &twips = {});
    QString FormatString() const { return m_format; }

    // The width given (twips), as set: a column shows wider where its heading or a cell's
    // text needs more, so that no text is ever cut.
    int ColWidth(int col) const;
    void setColWidth(int col, int twips); // 0 or 1 hides the column; -1 restores the default
    // A column (a name) whose texts may be cut when the columns together are wider than the
    // list, as a name is cut (ui::fitName: the first name and any twin mark kept longest): it
    // gives way last, down to its heading, so the columns after it stay in view. A cut text is
    // the cell's tool tip.
    void setColMayCut(int col);
    // The cell's text as the list paints it: whole, or cut as a name where its column may cut.
    QString shownText(int row, int col) const;
    // For widths worked out from the grid's own width: runs `rule` now and again whenever the
    // grid's width changes (its first show included), so a grid set up before it had its
    // real width is laid out again with it. An empty rule stops it.
    void setWidthRule(std::function<void()> rule);
    int RowHeight(int row) const;
    void setRowHeight(int row, int twips);
    void setRowHeightMin(int twips);
    Qt::Alignment ColAlignment(int col) const;
    void setColAlignment(int col, Qt::Alignment a);

    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);
    QString Text() const { return TextMatrix(m_row, m_col); } // current cell
    void setText(const QString &text) { setTextMatrix(m_row, m_col, text); }

    // Tab-separated cells from column 0; appended, or inserted before row `index`.
    void AddItem(const QString &item, int index = -1);
    // Removes a data row; the only data row is emptied instead, so the grid keeps its shape.
    void RemoveItem(int row);
    // Empties every cell (text, colours, pictures, fonts); rows, columns and widths stay.
    void Clear();

    int Row() const { return m_row; }
    void setRow(int row);
    int Col() const { return m_col; }
    void setCol(int col);
    int TopRow() const;
    void setTopRow(int row);
    int MouseRow() const { return m_mouseRow; }
    int MouseCol() const { return m_mouseCol; }

    bool Redraw() const { return m_redraw; }
    void setRedraw(bool on);

    OleColor CellForeColor(int row, int col) const; // the grid's text colour when not set
    void setCellForeColor(int row, int col, OleColor c);
    OleColor CellBackColor(int row, int col) const;
    void setCellBackColor(int row, int col, OleColor c);
    QPixmap CellPicture(int row, int col) const;
    void setCellPicture(int row, int col, const QPixmap &p);
    bool CellFontUnderline(int row, int col) const;
    void setCellFontUnderline(int row, int col, bool on);
    bool CellFontBold(int row, int col) const;
    void setCellFontBold(int row, int col, bool on);
    Qt::Alignment CellAlignment(int row, int col) const; // the column's when not set
    void setCellAlignment(int row, int col, Qt::Alignment a);
    // Colours of the highlighted current cell or row.
    void setForeColorSel(OleColor c);
    void setBackColorSel(OleColor c);
    enum class Selection { Cell, ByRow };
    void setSelectionMode(Selection s);

    enum class Headings { FromFields, Keep };
    // One grid row per record. A grid laid out by a column table (ColumnTable::apply) is filled
    // by name: each column from the field the table names, letter case ignored (PostgreSQL
    // lower-cases names), the fields no column names after the table's columns; its headings
    // stay the table's. A field the table names that the records lack leaves its column blank and
    // is reported (reportGridFault: a fault of the code, which fails the tests). A grid without
    // named fields is reported too, and filled as before: field n (0-based) fills column n + 1
    // and the field names become the headings of row 0 unless told to keep them.
    // Widths and alignments stay. The rows are copied: they stay after the record set is
    // closed. No records: one blank row.
    void setDataSource(const db::Recordset &rs, Headings headings = Headings::FromFields);
    // The field each column shows, column 0's first (ColumnTable::apply names them); a new
    // layout string drops them.
    void setColumnFields(const QStringList &fields) { m_columnFields = fields; }
    const QStringList &columnFields() const { return m_columnFields; }
    // The records as more rows after the last (or before row `before`), filled as
    // setDataSource fills them: a long list read a part at a time, or a few lines read again
    // into a list that stays. Widths, formats and row colours stay.
    void addDataSource(const db::Recordset &rs, int before = -1);
    // Cells of column `col` filled from a record set show `format` of their text: a row is
    // formatted the first time it is read or shown, so a long list formats only the rows
    // the nurse comes to. TextMatrix gives the formatted text. An empty format: none.
    void setColFormat(int col, std::function<QString(const QString &)> format);
    // Colours of data cells that have none of their own, worked out for row `row` whenever
    // it is shown or asked for, so that a long list is not coloured cell by cell. Clear and
    // setDataSource drop the rule; an empty rule: none. A colour left out keeps the grid's.
    struct RowColours {
        std::optional<OleColor> fore;
        std::optional<OleColor> back;
    };
    void setRowColours(std::function<RowColours(int row)> rule);

    // Where a cell lies, for laying an editor over it: twips from the grid's left/top edge,
    // counting only what is scrolled into view.
    int ColPos(int col) const;
    int RowPos(int row) const;
    int CellHeight() const { return RowHeight(m_row); }
    int CellWidth() const { return ColWidth(m_col); }
    QRect cellRect(int row, int col) const; // pixels, grid coordinates
    // Lays `editor` over the cell (editor in its own parent's coordinates) and raises it.
    void placeOver(QWidget *editor, int row, int col) const;

    // The table the grid shows through. It is made when the grid is first shown or asked
    // for it: a window builds grids on pages and frames the nurse may never open, and a
    // table is most of a grid's cost. Until then sizes, colours and the current cell are
    // kept as values and applied when it is made.
    QTableView *view() const;
    // Before its table is made the grid asks the room the table would.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Columns before `n` stand with the fixed column 0: shown in the fixed cells' colour and
    // never given the grid's background colour. At least 1 (column 0 always is).
    int FixedCols() const { return m_fixedCols; }
    void setFixedCols(int n);
    // The background of every cell outside the fixed row and columns that has no colour of
    // its own.
    void setBackColor(OleColor c);

signals:
    void Click();
    void Picked();
    void DblClick();
    void EnterCell();
    void LeaveCell();
    void RowColChange();
    void Scroll();
    void MouseDown(Qt::MouseButton button);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void connectNotify(const QMetaMethod &signal) override;

private:
    QTableView &makeView() const;
    void buildView() const;
    void settleView() const;
    void checkCell(int row, int col, const char *what) const;
    void applyColWidth(int col);
    // Every column's width again, then the columns fitted inside the view's room (once shown).
    void applyColWidths();
    void applyRowHeight(int row);
    void applyAllSizes();
    void syncCurrent();
    void userMoved(int row, int col);
    int defaultRowPixels() const;
    int rowTwips(int row, int defaultTwips) const; // RowHeight with the default given
    void fitToText();
    bool measureRowsInView(); // true when a column needs more than it had

    FlexGridModel *m_model;
    mutable QTableView *m_view = nullptr; // made by makeView()
    // what the table takes when it is made
    std::optional<OleColor> m_foreColorSel;
    std::optional<OleColor> m_backColorSel;
    Selection m_selection = Selection::Cell;
    mutable int m_pendingTopRow = 0;
    QString m_format;
    QStringList m_columnFields;
    std::vector<int> m_colWidth;           // twips, -1 default
    std::vector<int> m_textPx;             // pixels each column's texts need, 0 before measured
    QSet<int> m_mayCut;                    // columns that give way last, cut in the middle
    QTimer m_fitTimer;                     // measures the texts once a run of changes is over
    bool m_fitStale = true;                // the texts changed since they were last measured
    std::function<void()> m_widthRule;
    int m_ruleWidth = -1;                  // the width the rule last ran with
    std::vector<Qt::Alignment> m_colAlign; // 0: default (left)
    std::vector<int> m_rowHeight;          // twips, -1 default
    int m_rowHeightMin = 0;
    int m_row = 1;
    int m_col = 1;
    int m_mouseRow = 0;
    int m_mouseCol = 0;
    bool m_redraw = true;
    bool m_syncing = false;
    bool m_forwardingKey = false;
    int m_fixedCols = 1;
    std::optional<OleColor> m_backColor;
    friend class FlexGridModel;
};

} // namespace ui
