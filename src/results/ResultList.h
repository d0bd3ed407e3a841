#pragma once
// The one way the chart's result lists are laid out and filled.
#include <initializer_list>

namespace db { class Recordset; }
namespace ui {
class ColumnTable;
class FlexGrid;
} // namespace ui

namespace results {

// Lays `grid` out anew from `columns`: cleared, one header row and one empty row, headings
// left-aligned, column 0 at 1 twip and every other column at the width the grid then gives
// column 0 plus the column's twips. Then writes record n of `rs` into row n (the first into
// row 1, whatever its cells hold), each column from the field named by its key, except the
// keys in `skip`; a Null field gives an empty cell, an HTML one its words on one line. An empty set leaves the one empty row.
// A failing read reaches the caller with the rows written so far; `rs` is closed at the end.
void LoadResultList(ui::FlexGrid &grid, const ui::ColumnTable &columns, db::Recordset &rs,
                    std::initializer_list<const char *> skip = {});

// Whether the list holds no result: only the empty row the layout leaves.
bool IsEmptyResultList(const ui::FlexGrid &grid);

} // namespace results
