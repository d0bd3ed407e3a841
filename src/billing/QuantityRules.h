#pragma once
// The quantity step the four billing grids share: what a typed quantity must be, the stock
// rule of an inventory line, and the PSI oxygen question.
#include "platform/db/values/Quantity.h"

#include <QString>

namespace ui {
class ColumnTable;
class FlexGrid;
} // namespace ui

extern const QString kQuantityAboveZero;  // "Quantity should be greater than zero(0)."
extern const QString kQuantityWholeNumber; // "You are only allowed to enter whole number for quantity."

// The refusal of a typed quantity that is not a whole number above 0; "" for one that is.
QString QuantityRefusal(const QString &typed);

// The ceiling of a typed quantity at `price`: a quantity past what a quantity column keeps, or one
// whose line amount (quantity x price) an amount column could not keep, refused in words
// naming the ceiling; "" for one that fits. A refusal here is one the server would otherwise
// give as an overflow at save.
QString QuantityCeilingRefusal(const QString &typed, db::Money price);
// The same for a slip's lines together: "" when their total fits an amount column.
QString TotalCeilingRefusal(db::Money total);

// The stock rule of `quantity` of an inventory line (a department with a stock location):
// the item's stock at the row's own location, else at the department's. With gAllowZeroOnHand
// on, more than is on hand is refused ("Stock is not enough ..."): true, after telling. With
// it off the quantity is taken, and the nurse is told, naming `baby` (NamedBaby), what the
// stock will show once it is charged. Not an inventory line: false, nothing read.
bool RefuseBeyondStock(const QString &dept, const QString &item, const QString &rowLocation, const QString &description,
                       db::Quantity quantity, const QString &baby);

// "Is this a PSI Oxygen?" (default No). No: the row's PSI mark "0" and its readings and tank
// emptied, so the line takes the quantity checks of any other line.
bool AnsweredPsiOxygen(ui::FlexGrid &grid, const ui::ColumnTable &columns, int row);
// The row is no PSI oxygen line: mark "0", readings and tank emptied.
void ClearPsiCells(ui::FlexGrid &grid, const ui::ColumnTable &columns, int row);
