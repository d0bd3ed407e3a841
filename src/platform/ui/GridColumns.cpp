/*
 * Turns a list of column descriptions into a grid's layout string, widths and field names, and
 * reads and writes cells by column key rather than by index. Every keyed access goes through
 * col(), which throws when the key is absent. The amount helpers re-print Money cells through
 * Money's parse and toString: either at once over every data row, or as a per-column format the
 * grid applies later. fillList binds a record set and then runs the amount pass and the date
 * re-formatting with drawing held off.
 */
#include "platform/ui/GridColumns.h"
#include "platform/ui/FlexGrid.h"
#include "platform/db/values/Money.h"
#include "platform/db/Recordset.h"

#include <cstring>
#include <stdexcept>

namespace ui {

ColumnTable::ColumnTable(std::initializer_list<GridColumn> columns) : m_columns(columns) {}

ColumnTable::ColumnTable(std::vector<GridColumn> columns) : m_columns(std::move(columns)) {}

QString ColumnTable::layout() const
{
    QStringList parts;
    for (const GridColumn &c : m_columns) {
        QString marker;
        // Left is tested first, so a column with several horizontal flags takes the earliest
        // marker; no flag leaves the heading bare.
        if (c.align & Qt::AlignLeft) marker = QStringLiteral("<");
        else if (c.align & Qt::AlignRight) marker = QStringLiteral(">");
        else if (c.align & Qt::AlignHCenter) marker = QStringLiteral("^");
        parts << marker + c.heading;
    }
    // For example, an unaligned blank selector column followed by {"Amount", AlignRight} gives
    // "|>Amount".
    return parts.join(u'|');
}

void ColumnTable::apply(FlexGrid &grid) const
{
    std::vector<int> twips;
    twips.reserve(m_columns.size());
    for (const GridColumn &c : m_columns)
        twips.push_back(c.twips);
    // The layout string goes first, because setting a layout string drops the field names that
    // nameFields then gives again.
    grid.setFormatString(layout(), twips);
    nameFields(grid);
}

void ColumnTable::nameFields(FlexGrid &grid) const
{
    QStringList fields;
    for (const GridColumn &c : m_columns)
        fields << QString::fromUtf8(c.fieldName());
    grid.setColumnFields(fields);
}

int ColumnTable::col(const char *key) const
{
    for (size_t c = 0; c < m_columns.size(); ++c)
        if (std::strcmp(m_columns[c].key, key) == 0)
            return int(c);
    // A plain linear strcmp search, so with duplicate keys the first column wins; the message
    // quotes the layout so the grid can be recognised.
    throw std::logic_error(std::string("no grid column \"") + key + "\" in \"" + layout().toStdString() + '"');
}

QString ColumnTable::text(const FlexGrid &grid, int row, const char *key) const
{
    return grid.TextMatrix(row, col(key));
}

void ColumnTable::setText(FlexGrid &grid, int row, const char *key, const QString &text) const
{
    grid.setTextMatrix(row, col(key), text);
}

namespace {

// An amount to the centavo; a blank cell or one that holds no number as it is.
QString amountText(const QString &cell)
{
    const QString text = cell.trimmed();
    bool ok = false;
    const db::Money m = db::Money::parse(text, &ok);
    // A blank cell, or one that fails to parse, is returned untouched, surrounding blanks
    // included; only a parsed amount is re-printed.
    return !text.isEmpty() && ok ? m.toString() : cell;
}

} // namespace

void ColumnTable::showAmounts(FlexGrid &grid) const
{
    // The redraw state is saved and restored rather than forced on, so a caller that already
    // turned drawing off keeps it off.
    const bool redraw = grid.Redraw();
    grid.setRedraw(false); // drawn once, when every amount is shown
    // Both bounds apply, because the table may describe more columns than the grid has.
    for (int c = 0; c < count() && c < grid.Cols(); ++c) {
        if (m_columns[size_t(c)].kind != CellKind::Money)
            continue;
        // Row 0 is the heading row and is skipped.
        for (int r = 1; r < grid.Rows(); ++r) {
            const QString cell = grid.TextMatrix(r, c);
            const QString shown = amountText(cell);
            // Only cells whose text changes are written back.
            if (shown != cell)
                grid.setTextMatrix(r, c, shown);
        }
    }
    grid.setRedraw(redraw);
}

void ColumnTable::showAmountsAsRead(FlexGrid &grid) const
{
    // This starts at column 1, so the fixed selector column never gets a formatter, unlike the
    // eager pass in showAmounts.
    for (int c = 1; c < count() && c < grid.Cols(); ++c)
        if (m_columns[size_t(c)].kind == CellKind::Money)
            grid.setColFormat(c, amountText);
}

void fillList(FlexGrid &grid, const ColumnTable &columns, const db::Recordset &rs, std::initializer_list<const char *> dateKeys,
              const QString &picture)
{
    // An empty record set binds no data source: the grid keeps its layout and is only disabled.
    if (rs.IsEOF()) {
        grid.setEnabled(false);
        return;
    }
    // the cells re-formatted out of sight: the list is drawn once, filled
    const bool redraw = grid.Redraw();
    grid.setRedraw(false);
    grid.setDataSource(rs);
    columns.showAmounts(grid);
    std::vector<int> dateCols;
    // col() throws for a date key the table lacks, before any date cell is rewritten.
    for (const char *key : dateKeys)
        dateCols.push_back(columns.col(key));
    for (int r = 1; r < grid.Rows(); ++r)
        for (int c : dateCols)
            grid.setTextMatrix(r, c, reformatDate(grid.TextMatrix(r, c), picture));
    grid.setRedraw(redraw);
    grid.setEnabled(true);
}

} // namespace ui
