#include "results/ResultList.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "results/InterpretationText.h"

#include <QStringList>
#include <functional>
#include <vector>

#include <cstring>

namespace results {

void LoadResultList(ui::FlexGrid &grid, const ui::ColumnTable &columns, db::Recordset &rs,
                    std::initializer_list<const char *> skip)
{
    grid.setRedraw(false);
    grid.Clear();
    grid.setCols(columns.count());
    grid.setRows(2);
    grid.setFormatString(columns.layout());
    columns.nameFields(grid);
    grid.setColWidth(0, 1);
    for (int c = 1; c < columns.count(); ++c)
        grid.setColWidth(c, grid.ColWidth(0) + columns.at(c).twips);
    // Field of each column, -1 where the column stays empty.
    std::vector<int> fieldOf(size_t(columns.count()), -1);
    for (int c = 1; c < columns.count(); ++c) {
        const char *key = columns.at(c).key;
        bool skipped = !*key;
        for (const char *s : skip)
            skipped = skipped || std::strcmp(s, key) == 0;
        fieldOf[size_t(c)] = skipped ? -1 : rs.fieldIndex(QLatin1String(key));
        if (!skipped && fieldOf[size_t(c)] < 0 && !rs.IsEOF()) {
            grid.setRedraw(true);
            rs.field(QLatin1String(key)); // fails as reading a missing field fails
        }
        // an HTML interpretation on one line, made as its row is first read or shown
        grid.setColFormat(c, fieldOf[size_t(c)] < 0 ? std::function<QString(const QString &)>() : InterpretationLine);
    }
    // Rows by count, not by an empty first cell: a first result without a number keeps its
    // row. One pass from the record's current position; the grid converts each value once.
    std::vector<QVariantList> rows;
    const int first = rs.IsEOF() ? rs.RecordCount() : rs.AbsolutePosition() - 1;
    rows.reserve(size_t(rs.RecordCount() - first));
    for (size_t r = size_t(first); r < rs.rows().size(); ++r) {
        const QVariantList &record = rs.rows()[r];
        QVariantList &row = rows.emplace_back();
        row.reserve(columns.count() - 1);
        for (int c = 1; c < columns.count(); ++c)
            row << (fieldOf[size_t(c)] < 0 ? QVariant() : record.value(fieldOf[size_t(c)]));
    }
    QStringList names;
    for (int c = 1; c < columns.count(); ++c)
        names << QLatin1String(columns.at(c).fieldName());
    grid.setDataSource(db::Recordset(names, std::move(rows)), ui::FlexGrid::Headings::Keep);
    grid.setRedraw(true);
    rs.Close();
}

bool IsEmptyResultList(const ui::FlexGrid &grid)
{
    if (grid.Rows() != 2)
        return false;
    for (int c = 1; c < grid.Cols(); ++c)
        if (!grid.TextMatrix(1, c).isEmpty())
            return false;
    return true;
}

} // namespace results
