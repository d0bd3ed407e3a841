#pragma once
#include <QString>
#include <qnamespace.h>
#include <initializer_list>
#include <vector>

namespace db { class Recordset; }

namespace ui {

class FlexGrid;

// What a column's cells hold. A Money column shows every amount to the centavo ("241.50",
// "-180.00"), in the plain form the commands read back and bind.
enum class CellKind { Text, Money };

// One column of a grid. The heading keeps its blanks: the grid sizes a column from its
// heading before the table's width is applied, and the layouts rely on that.
struct GridColumn {
    const char *key;     // how code names the column; for a filled grid, the record set's field
    QString heading;
    int twips;           // 0 or 1 hides the column
    Qt::Alignment align; // left, right or centre; none leaves the grid's default
    CellKind kind = CellKind::Text;
    const char *field = nullptr; // the record set's field that fills it, when that is not the key

    const char *fieldName() const { return field ? field : key; }
};

// A grid's columns in order, the fixed column 0 (row selector) first, from which its layout
// string and widths are built; cells are read and written by the column's key. Asking for a
// key the table does not hold is a programming error: it throws std::logic_error naming it.
class ColumnTable {
public:
    ColumnTable(std::initializer_list<GridColumn> columns);
    // For a grid whose widths are worked out when it is laid out.
    explicit ColumnTable(std::vector<GridColumn> columns);

    // "|<Heading|>Heading|^Heading|Heading": "<", ">" or "^" for left, right or centre.
    QString layout() const;
    // Layout string, then each column's width (nameFields too). Columns the grid gains later
    // keep their own.
    void apply(FlexGrid &grid) const;
    // Tells the grid the field of each column, by which setDataSource fills it; for a grid laid
    // out by other means. A new layout string forgets them.
    void nameFields(FlexGrid &grid) const;

    int count() const { return int(m_columns.size()); }
    const GridColumn &at(int col) const { return m_columns.at(size_t(col)); }
    int col(const char *key) const;

    QString text(const FlexGrid &grid, int row, const char *key) const;
    void setText(FlexGrid &grid, int row, const char *key, const QString &text) const;
    // The cells of every Money column below the heading to the centavo, once a list is filled;
    // a blank cell or one that holds no number stays as it is.
    void showAmounts(FlexGrid &grid) const;
    // The same for the rows a record set fills (setDataSource, addDataSource), each row as it
    // is first read or shown, so a long list converts only what the nurse comes to.
    void showAmountsAsRead(FlexGrid &grid) const;

private:
    std::vector<GridColumn> m_columns;
};

// A list's records into `grid` (laid out by `columns` beforehand), the cells of `dateKeys`
// re-formatted as `picture` and the amounts shown to the centavo. No record: the heading row and one blank row, and the grid
// disabled so that nothing can be picked.
void fillList(FlexGrid &grid, const ColumnTable &columns, const db::Recordset &rs, std::initializer_list<const char *> dateKeys,
              const QString &picture);

} // namespace ui
