/*
 * Turns an entry grid's complete rows into save rows and skips incomplete ones. Row 0 is the
 * heading, so the scan starts at 1. `own` may add a window's extra fields to the copied base
 * before AssessmentRowOf fills the department, item and numbers.
 */
#include "billing/assessment/AssessmentRows.h"
#include "billing/EntryRowRules.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"

std::vector<AssessmentRow> AssessmentRowsOf(const ui::FlexGrid &grid, const ui::ColumnTable &columns, const AssessmentLine &base,
                                            const std::function<void(AssessmentLine &line, int row)> &own)
{
    std::vector<AssessmentRow> rows;
    for (int r = 1; r < grid.Rows(); ++r) {
        if (!IsCompleteLine(EntryLineOf(grid, columns, r)))
            continue;
        AssessmentLine line = base;
        if (own)
            own(line, r);
        rows.push_back(AssessmentRowOf(std::move(line), [&](const char *key) { return columns.text(grid, r, key); }));
    }
    return rows;
}
