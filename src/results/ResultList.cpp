#include "results/ResultList.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "results/InterpretationText.h"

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
    grid.setColWidth(0, 1);
    for (int c = 1; c < columns.count(); ++c)
        grid.setColWidth(c, grid.ColWidth(0) + columns.at(c).twips);
    std::vector<int> filled;
    for (int c = 1; c < columns.count(); ++c) {
        const char *key = columns.at(c).key;
        bool skipped = !*key;
        for (const char *s : skip)
            skipped = skipped || std::strcmp(s, key) == 0;
        if (!skipped)
            filled.push_back(c);
    }
    // Rows by count, not by an empty first cell: a first result without a number keeps its row.
    int row = 0;
    try {
        while (!rs.IsEOF()) {
            if (++row > 1)
                grid.AddItem(QString());
            for (int c : filled)
                grid.setTextMatrix(row, c, InterpretationLine(rs[QLatin1String(columns.at(c).key)].text()));
            rs.MoveNext();
        }
    } catch (...) {
        grid.setRedraw(true);
        throw;
    }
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
