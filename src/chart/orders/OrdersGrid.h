#pragma once
// The chart's orders grid: one ExamOrderRow per exam picked, until the save sends them.
#include "chart/orders/ExamOrderData.h"
#include "foundation/ExamOrderRow.h"

#include <functional>

namespace ui {
class ColumnTable;
class FlexGrid;
} // namespace ui

// The grid's 19 columns by key: "DEPT", "CODE", "DESCRIPTION", "QTY", "AMOUNT", "SECTION",
// "STAT", "REMARKS", "LIST", "STRING", "INDEX", "SPECIMEN", "TRANSPLANT", "DIALYSIS",
// "AMPICKUP", "PORTABLE", "REASON", "REQUESTINGDOCTOR", and hidden "SUPERVISOR" and
// "BYPASSREMARKS" (19, 20).
const ui::ColumnTable &orderColumns();

// Empties the grid to its header and one blank row and sizes it from its own width W
// (unit = W / 13 + 500). `loadSettings` runs between the first widths and the rest, so the
// AMOUNT column follows gIsShowAmount as it loads; a throwing loadSettings leaves the rest
// of the widths unset and reaches the caller.
void SetUpOrdersGrid(ui::FlexGrid &grid, const std::function<void()> &loadSettings);

// Writes the order into row 1 when its DEPT is "", else into a row appended at the end;
// every column from 1 to 18 is written, and 19 and 20 with gSupervisorId and
// gValidationRemarks while gStatBypass is on ("" otherwise). Answers the row.
int AddOrderRow(ui::FlexGrid &grid, const ExamOrderRow &order);
ExamOrderRow OrderRowAt(const ui::FlexGrid &grid, int row);
// Every priced order priced again at `rateClass` (her class after a move); an exam without a
// price there keeps the one it has. DbError reaches the caller.
void RepriceOrders(ui::FlexGrid &grid, const QString &rateClass);
// The row with the bypass it came in through, as the save sends it.
ExamOrderLine OrderLineAt(const ui::FlexGrid &grid, int row);

// Takes a data row off; the only data row is blanked instead (every column from 1).
void RemoveOrderRow(ui::FlexGrid &grid, int row);
// The first data row holding the department's exam (department and code compared
// trimmed); 0 when none.
int FindOrderRow(const ui::FlexGrid &grid, const QString &department, const QString &code);
// The first data row whose STRING is exactly `item`; 0 when none.
int FindOrderRowByItem(const ui::FlexGrid &grid, const QString &item);
