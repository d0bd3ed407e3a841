#pragma once
// The entry-row rules of the four billing grids (post charges, clinical assessment, cash
// assessment, receivable): which unit price the nurse may type, how a line's amount is worked
// out and rounded, what makes a line complete, and what a save does with one that is not.
// Each window keeps its own columns and steps and asks these rules; a rule mended here holds
// in all four.
#include "platform/db/ExactAmount.h"

#include <QString>
#include <functional>
#include <optional>

class QLineEdit;
namespace ui {
class ColumnTable;
class FlexGrid;
} // namespace ui

// A price the hospital fixed is never the nurse's to change: the unit price is open only for
// a doctor's fee, a service whose fixed-rate flag is "N", or with gIsAllowEditAmount on.
bool IsUnitPriceOpen(bool doctorsFee, const QString &fixedRateFlag);

// Amounts, each worked out exactly and rounded once, half to even, to the centavo.
// A PSI oxygen line: the unit price is per hundred PSI, so 203 PSI at 2.50 is 5.075, and 5.08
// once rounded.
db::ExactAmount PsiReadingAmount(db::Money unitPrice, qint64 reading);
// The stat/holiday surcharge of `ratePercent` added to a line's `amount`: on every unit of
// `quantity` at `unitPrice` (the clinical assessment: 2 x 12.25 at 30 % is 31.85), once on the
// line (the cash assessment: 3 x 100 at 30 % is 330), or on the amount itself (a PSI line
// priced by its reading). Rounded once.
enum class Surcharge { PerUnit, OncePerLine, OnAmount };
db::Money WithStatSurcharge(db::ExactAmount amount, db::Quantity quantity, db::Money unitPrice, db::Money ratePercent,
                            Surcharge how);
// The number a cell's text begins with, as money: "1,250.50" 1250.50, "12abc" 12, "" 0.
db::Money LeadingMoney(const QString &text);

// A grid row as the rules read it, by the keys every billing grid shares: Dept, Item,
// Description, Quantity, UnitPrice and Amount.
struct EntryLine {
    QString dept, item, description, quantity, unitPrice, amount;
};
EntryLine EntryLineOf(const ui::FlexGrid &grid, const ui::ColumnTable &columns, int row);

// What a line still lacks before it can be saved.
enum class LineGap { None, Item, Quantity, Amount };
// A line is complete with its department and item, a quantity above 0 and a unit price and an
// amount above 0, each cell a plain number ("1,250.00" is one). An item the hospital gives
// free (`freeItem`) needs no price or amount.
LineGap GapOf(const EntryLine &line, bool freeItem = false);
inline bool IsCompleteLine(const EntryLine &line, bool freeItem = false) { return GapOf(line, freeItem) == LineGap::None; }
// A row the nurse began as a line (an item or a description in it); a row with nothing more
// than a department is the empty row for the next item.
bool IsBegunLine(const EntryLine &line);

// A save takes every line or none: the first begun line that is not complete, by row, with
// the refusal that names it; nothing when every begun line is complete. `freeItem` answers
// for a row whose item needs no price.
struct IncompleteLine {
    int row;
    QString message;
};
std::optional<IncompleteLine> FirstIncompleteLine(const ui::FlexGrid &grid, const ui::ColumnTable &columns,
                                                  const std::function<bool(int row)> &freeItem = {});
// The save's check: the first incomplete line named (Notification) and the cell editor hidden
// and emptied; true when a line was refused, so the save writes nothing.
bool RefuseIncompleteLine(const ui::FlexGrid &grid, const ui::ColumnTable &columns, QLineEdit &editor,
                          const std::function<bool(int row)> &freeItem = {});
