#pragma once
// The entry-row rules of the four billing grids (post charges, clinical assessment, cash
// assessment, receivable): which unit price the nurse may type, how a line's amount is worked
// out and rounded, what makes a line complete, and what a save does with one that is not.
// Each window keeps its own columns and steps and asks these rules; a rule mended here holds
// in all four.
#include "platform/db/values/ExactAmount.h"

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
// A grid that keeps no fixed-rate flag passes "". The Up and Down gates ask it too.
bool IsUnitPriceOpen(bool doctorsFee, const QString &fixedRateFlag);
// A looked-up price of 0 is taken only where the nurse can type the price (amounts shown and
// the price open); elsewhere the line could never be completed, so the look-up refuses it.
bool IsZeroPriceRefused(db::Money price, bool priceTypable);

// A typed unit price or amount that is no plain number ("1/2", "25o0", "1.2.3") is refused in
// the grid engine's words ("1/2 is not a price."); true when refused. `key` is the column's.
// A blank is left to the window's own refusal of a price not above 0.
bool RefuseTypedNumber(const QString &typed, const char *key);

// Amounts, each worked out exactly and rounded once, half to even, to the centavo.
// A PSI oxygen line: the unit price is per hundred PSI, so 203 PSI at 2.50 is 5.075, and 5.08
// once rounded.
db::ExactAmount PsiReadingAmount(db::Money unitPrice, qint64 reading);
// A PSI line's amount by its reading: per hundred PSI from 100 on, one unit below.
db::ExactAmount PsiLineAmount(db::Money unitPrice, qint64 reading);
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

// A save's first check, before any line is weighed: a grid with no begun line has nothing to
// save. `emptyGrid` answers a grid as laid out (one row without a department), `noLine` rows
// left without a described line. True when refused (warning, "Notification"), the grid
// focused. A complete line left alone after Delete is a line to save.
struct BlankGridTexts {
    QString emptyGrid, noLine;
};
bool RefuseBlankGrid(ui::FlexGrid &grid, const ui::ColumnTable &columns, const BlankGridTexts &texts);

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
