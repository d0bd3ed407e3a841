/*
 * Reads grid rows by their shared column keys into EntryLine, weighs each with GapOf and turns the
 * first gap into a refusal. Price, PSI and surcharge helpers work in db::ExactAmount and round
 * once at the end. RefuseBlankGrid and RefuseIncompleteLine are the save's two checks, run in that
 * order: first whether any line is begun, then which begun line is incomplete.
 */
#include "billing/EntryRowRules.h"
#include "foundation/Globals.h"
#include "platform/db/values/ExactAmount.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/MessageBox.h"

#include <QLineEdit>

namespace {

// A whole cell that is a number above 0.
bool aboveZero(const QString &text)
{
    bool ok = false;
    const db::Money m = db::Money::parse(text, &ok);
    // An unreadable cell fails like 0 or a negative does, so GapOf counts it as missing.
    return ok && m > db::Money();
}

} // namespace

bool IsUnitPriceOpen(bool doctorsFee, const QString &fixedRateFlag)
{
    // The flag is trimmed, so " N" opens the price too; gIsAllowEditAmount opens every price.
    return doctorsFee || fixedRateFlag.trimmed() == QLatin1String("N") || gIsAllowEditAmount;
}

db::ExactAmount PsiLineAmount(db::Money unitPrice, qint64 reading)
{
    // 203 PSI at 2.50 gives 5.075; a reading of 99 is charged one unit, 2.50.
    return reading >= 100 ? PsiReadingAmount(unitPrice, reading) : db::ExactAmount(unitPrice);
}

bool IsZeroPriceRefused(db::Money price, bool priceTypable)
{
    // A negative price counts as 0. A 0 price is refused unless the price is typable and
    // gIsShowAmount is on, since only then can the nurse enter one.
    return price <= db::Money() && !(priceTypable && gIsShowAmount);
}

bool RefuseTypedNumber(const QString &typed, const char *key)
{
    // a blank price is no price at all: the window's own "above 0" refusal answers it
    // a blank is no price at all, for the window's "above 0" refusal
    bool ok = false;
    // Only whether the text parses matters; the value is dropped.
    db::Money::parse(typed, &ok);
    // A blank passes here and meets the window's own "above 0" refusal instead.
    if (ok || typed.trimmed().isEmpty())
        return false;
    ui::MsgBox(ui::NotANumberText(typed, key), ui::Buttons::OK, ui::Icon::Information, ui::kNotification);
    return true;
}

bool RefuseBlankGrid(ui::FlexGrid &grid, const ui::ColumnTable &columns, const BlankGridTexts &texts)
{
    // One begun line anywhere from row 1 on is enough to let the save go on.
    for (int r = 1; r < grid.Rows(); ++r)
        if (IsBegunLine(EntryLineOf(grid, columns, r)))
            return false;
    // Two rows or fewer with no department in row 1 is the grid as laid out (emptyGrid); three
    // rows without a begun line get noLine.
    const bool laidOut = grid.Rows() <= 2 && columns.text(grid, 1, "Dept").trimmed().isEmpty();
    ui::MsgBox(laidOut ? texts.emptyGrid : texts.noLine, ui::Buttons::OK, ui::Icon::Warning, ui::kNotification);
    grid.setFocus();
    return true;
}

db::ExactAmount PsiReadingAmount(db::Money unitPrice, qint64 reading)
{
    return db::ExactAmount(unitPrice).perHundred(reading);
}

db::Money WithStatSurcharge(db::ExactAmount amount, db::Quantity quantity, db::Money unitPrice, db::Money ratePercent,
                            Surcharge how)
{
    db::ExactAmount base = amount;
    // PerUnit: 2 x 12.25 is 24.50, whose 30 % is 7.35, so 24.50 becomes 31.85.
    if (how == Surcharge::PerUnit)
        base = db::ExactAmount::product(quantity, unitPrice);
    else if (how == Surcharge::OncePerLine)
        base = unitPrice;
    // The surcharge is added before the single rounding, so no centavo is lost twice.
    return (amount + base.percent(ratePercent)).rounded();
}

db::Money LeadingMoney(const QString &text)
{
    QString plain = text;
    // Commas are dropped first so "1,250.50" reads whole; hundredths map one to one onto centavos.
    plain.remove(u',');
    return db::Money::fromCentavos(db::Quantity::read(plain).hundredths());
}

EntryLine EntryLineOf(const ui::FlexGrid &grid, const ui::ColumnTable &columns, int row)
{
    auto cell = [&](const char *key) { return columns.text(grid, row, key); };
    return {cell("Dept"), cell("Item"), cell("Description"), cell("Quantity"), cell("UnitPrice"), cell("Amount")};
}

LineGap GapOf(const EntryLine &line, bool freeItem)
{
    // Checks run item, quantity, amount, and the first that fails is the gap reported.
    if (line.dept.trimmed().isEmpty() || line.item.trimmed().isEmpty())
        return LineGap::Item;
    if (!aboveZero(line.quantity))
        return LineGap::Quantity;
    // A free item skips only the price and amount check; it still needs a quantity above 0.
    if (!freeItem && !(aboveZero(line.unitPrice) && aboveZero(line.amount)))
        return LineGap::Amount;
    return LineGap::None;
}

bool IsBegunLine(const EntryLine &line)
{
    return !line.item.trimmed().isEmpty() || !line.description.trimmed().isEmpty();
}

std::optional<IncompleteLine> FirstIncompleteLine(const ui::FlexGrid &grid, const ui::ColumnTable &columns,
                                                  const std::function<bool(int row)> &freeItem)
{
    for (int r = 1; r < grid.Rows(); ++r) {
        const EntryLine line = EntryLineOf(grid, columns, r);
        if (!IsBegunLine(line))
            continue;
        // GapOf is asked without freeItem, so a free item shows an Amount gap and is forgiven only
        // when the callback is set and answers true for this row.
        const LineGap gap = GapOf(line);
        if (gap == LineGap::None || (gap == LineGap::Amount && freeItem && freeItem(r)))
            continue;
        // A line without a description is named by its item code.
        const QString name = line.description.trimmed().isEmpty() ? line.item.trimmed() : line.description;
        switch (gap) {
        case LineGap::Quantity:
            return IncompleteLine{r, QStringLiteral("Please enter quantity to request for ") + name + u'.'};
        case LineGap::Amount:
            return IncompleteLine{r, QStringLiteral("Please enter the amount to charge for ") + name + u'.'};
        // Reached only for LineGap::Item, since None was skipped above.
        default:
            return IncompleteLine{r, QStringLiteral("The charge for ") + name + QStringLiteral(" is not complete. Please complete it or delete it.")};
        }
    }
    return std::nullopt;
}

bool RefuseIncompleteLine(const ui::FlexGrid &grid, const ui::ColumnTable &columns, QLineEdit &editor,
                          const std::function<bool(int row)> &freeItem)
{
    const std::optional<IncompleteLine> incomplete = FirstIncompleteLine(grid, columns, freeItem);
    if (!incomplete)
        return false;
    ui::MsgBox(incomplete->message, ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Notification"));
    // The editor is hidden and emptied before true is returned, so the save stops with no cell
    // left open.
    editor.hide();
    editor.clear();
    return true;
}
