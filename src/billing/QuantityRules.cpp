/*
 * Checks a quantity typed into a billing grid before the line takes it. QuantityRefusal,
 * QuantityCeilingRefusal and TotalCeilingRefusal each return the message to show, or an empty
 * string when the input passes, so a caller tests isEmpty() and tells the nurse itself.
 * RefuseBeyondStock and AnsweredPsiOxygen talk to the nurse directly. RefuseBeyondStock reads
 * stock through the shared drugItem() component. A No to the PSI question clears the row's PSI
 * cells, so the line is priced as plain quantity × price.
 */
#include "billing/QuantityRules.h"
#include "components/drugs/Drug.h"
#include "foundation/Globals.h"
#include "foundation/TextHelpers.h"
#include "foundation/checks/Lookups.h"
#include "foundation/state/Components.h"
#include "platform/db/values/Numeric.h"
#include "platform/rules/MeasureRanges.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/MessageBox.h"

#include <stdexcept>

const QString kQuantityAboveZero = QStringLiteral("Quantity should be greater than zero(0).");
const QString kQuantityWholeNumber = QStringLiteral("You are only allowed to enter whole number for quantity.");

QString QuantityRefusal(const QString &typed)
{
    // The sign test comes first, so text that db::val reads as 0 or less gets the above-zero
    // message. A value such as "2.5" passes it and then fails the digit test.
    if (db::val(typed) <= 0)
        return kQuantityAboveZero;
    if (!IsAllDigits(typed))
        return kQuantityWholeNumber;
    return QString();
}

namespace {

// Built once and used in both ceiling messages.
const QString kLargestAmountText = db::Money::largest().toDisplay();

} // namespace

QString QuantityCeilingRefusal(const QString &typed, db::Money price)
{
    // weighed as typed first: twenty digits read into a quantity would no longer be the figure
    if (db::val(typed) > rules::rangeOf(rules::Measure::ChargeQuantity).highest)
        return rules::rangeRefusal(rules::Measure::ChargeQuantity);
    const db::Quantity quantity = db::Quantity::read(typed);
    // in hundredths of a centavo, past what 64 bits hold for the largest of both
    const __int128 amount = __int128(quantity.hundredths()) * price.centavos();
    // Both sides are in hundredths of a centavo. Example: a quantity of 2.5 is 250 hundredths and
    // a price of 350.00 is 35000 centavos. The product, 8,750,000, is 875.00, which passes unless
    // the largest Money is smaller.
    if (amount <= __int128(db::Money::largest().centavos()) * 100)
        return QString();
    return QStringLiteral("%1 at %2 comes to more than an amount the hospital database can keep (at most %3). Please enter a "
                          "smaller quantity.")
        .arg(quantity.toString(), price.toDisplay(), kLargestAmountText);
}

QString TotalCeilingRefusal(db::Money total)
{
    // A total exactly at the largest amount still passes; only a greater one is refused.
    if (total <= db::Money::largest())
        return QString();
    return QStringLiteral("These charges come to %1, more than a total the hospital database can keep (at most %2). Please "
                          "post them in smaller slips.")
        .arg(total.toDisplay(), kLargestAmountText);
}

bool RefuseBeyondStock(const QString &dept, const QString &item, const QString &rowLocation, const QString &description,
                       db::Quantity quantity, const QString &baby)
{
    // A department with no revenue location is not an inventory line, so no stock is read and
    // nothing is refused.
    if (!LookupRevenueLocation(dept.trimmed()))
        return false;
    // the row's own item at its own location, not the item looked up last on any row
    components::DrugItem &drug = drugItem();
    const QString location = rowLocation.trimmed().isEmpty() ? gRevenueLocationId : rowLocation;
    // An item that is not found counts as zero stock, so any positive quantity goes past it.
    const db::Quantity stock = drug.SearchDrug(item.trimmed(), location) ? drug.Invent.StockOnHand : db::Quantity();
    // A quantity equal to stock passes: charging 5 of 5 leaves 0.
    if (quantity <= stock)
        return false;
    // With gAllowZeroOnHand set, a quantity past stock is refused. With it clear, the branch below
    // only warns.
    if (gAllowZeroOnHand) {
        ui::Notify(QStringLiteral("Stock is not enough for the quantity entered. Remaining stock is: ") + stock.toString());
        return true;
    }
    // the hospital lets stock go below zero: taken, but never without a word
    ui::Notify(QStringLiteral("Only %1 of %2 on hand. Charging %3 to %4 leaves its stock at %5.")
                   .arg(stock.toString(), description.trimmed(), quantity.toString(), baby, (stock - quantity).toString()));
    // The result is false even after the notice. With 3 on hand and 5 typed, the nurse reads a
    // stock of -2 and the caller still takes the 5.
    return false;
}

bool AnsweredPsiOxygen(ui::FlexGrid &grid, const ui::ColumnTable &columns, int row)
{
    // Only a Yes keeps the row's PSI cells; any other answer clears them.
    if (ui::MsgBox(QStringLiteral("Is this a PSI Oxygen?"), ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Confirmation"), 2)
        == ui::Answer::Yes)
        return true;
    ClearPsiCells(grid, columns, row);
    return false;
}

void ClearPsiCells(ui::FlexGrid &grid, const ui::ColumnTable &columns, int row)
{
    // amountOf and unitPriceStep test PSIFlag against "1", so "0" sends the line back to ordinary
    // pricing.
    columns.setText(grid, row, "PSIFlag", QStringLiteral("0"));
    for (const char *key : {"InitialReading", "LastReading", "TankNum"})
        columns.setText(grid, row, key, QString());
}
