// Enter in the quantity, unit price and amount columns of the charge grid, and the guards of
// Up and Down.
#include "billing/charges/entry/ChargeCellEditor.h"
#include "billing/charges/entry/frmCharge.h"
#include "billing/charges/oxygen/frmPSIReading.h"
#include "components/Drug.h"
#include "foundation/Globals.h"
#include "foundation/ServerClock.h"
#include "foundation/TextHelpers.h"
#include "foundation/checks/Lookups.h"
#include "foundation/settings/Parameters.h"
#include "foundation/state/ChargeAnswers.h"
#include "foundation/state/Components.h"
#include "foundation/state/SignInAnswers.h"
#include "foundation/users/frmSupervisorAccessCode.h"
#include "platform/db/Numeric.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/MessageBox.h"

#include <QLineEdit>

namespace {

// These numbers are compared with the column index that CanMoveTo receives, so they must follow
// the grid's column order.
enum Col { Dept = 1, Description = 3, Quantity = 4, UnitPrice = 5 };

const QString kQuantity = QStringLiteral("quantity");
const QString kUnitPrice = QStringLiteral("unit price");

void notify(const QString &text)
{
    ui::MsgBox(text, ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Notification"));
}

// The two questions of these steps default to No.
bool answeredYes(const QString &text)
{
    return ui::MsgBox(text, ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Confirmation"), 2) == ui::Answer::Yes;
}

db::Money valueMoney(const QString &text)
{
    // Unlike strictMoney, which throws NotANumber, this takes whatever db::val reads from the
    // text.
    return db::Money::fromDouble(db::val(text));
}

} // namespace

// The editor is emptied and hidden, and the grid goes back to the same row's Quantity cell so the
// nurse types again.
void ChargeCellEditor::refuseQuantity()
{
    f.txtEntry->clear();
    f.txtEntry->hide();
    f.entry().Go(row(), Quantity);
}

db::Quantity ChargeCellEditor::rowStock()
{
    // the row's own item at its own location, not the item looked up last on any row
    components::clsDrug *d = DrugComponent();
    if (!d)
        throw std::runtime_error("The drug component is not started.");
    components::DrugItem &drug = d->Drug();
    // A blank Location cell falls back to gRevenueLocationId. An item that isn't found gives an
    // empty Quantity, so any positive quantity then exceeds the stock.
    if (!drug.SearchDrug(cell("Item"), cell("Location").trimmed().isEmpty() ? gRevenueLocationId : cell("Location")))
        return {};
    return drug.Invent.StockOnHand;
}

bool ChargeCellEditor::quantityStep()
{
    // Oxygen lines leave before the checks below; oxygenQuantity does its own pricing.
    if (cell("Dept").trimmed() == QLatin1String("OX"))
        return oxygenQuantity();
    const QString typed = f.txtEntry->text();
    if (db::val(typed) <= 0) {
        notify(QStringLiteral("Quantity should be greater than zero(0)."));
        refuseQuantity();
        return false;
    }
    // "0" fails the check above; "2.5" passes it but fails this one.
    if (!IsAllDigits(typed)) {
        notify(QStringLiteral("You are only allowed to enter whole number for quantity."));
        refuseQuantity();
        return false;
    }
    const bool stockLine = LookupRevenueLocation(cell("Dept"));
    // Stock is checked only on a stock department line and only when gAllowZeroOnHand is set.
    // Example: 5 typed against a stock of 3 is refused, and the Quantity cell is emptied.
    if (stockLine && gAllowZeroOnHand) {
        const db::Quantity stock = rowStock();
        if (db::Quantity::read(typed) > stock) {
            notify(QStringLiteral("Stock is not enough for the quantity entered. Remaining stock is: ") + stock.toString());
            setCell("Quantity", QString());
            refuseQuantity();
            return false;
        }
    }
    priceQuantity(typed, stockLine);
    return afterQuantity();
}

void ChargeCellEditor::priceQuantity(const QString &quantity, bool stockLine)
{
    const db::Quantity q = db::Quantity::read(quantity);
    if (gIsListCost && f.MarkupApplies && stockLine && gClientName != QLatin1String("TOLV")) {
        const db::Money base = q.times(valueMoney(cell("UnitPrice")));
        // Example: quantity 2, unit price 100 and markup 10 give 200 + 20 = 220.
        setCell("Amount", chargeNumber(base + base.times(db::val(f.MarkupPercent) / 100.0)));
    } else {
        // strictMoney throws NotANumber when the unit price cell holds no number.
        setCell("Amount", chargeNumber(q.times(strictMoney(cell("UnitPrice"), kUnitPrice))));
    }
    setCell("Quantity", quantity);
}

bool ChargeCellEditor::oxygenQuantity()
{
    const QString typed = f.txtEntry->text();
    auto notPSI = [this] {
        setCell("PSIFlag", QStringLiteral("0"));
        for (const char *key : {"InitialReading", "LastReading", "TankNum"})
            setCell(key, QString());
    };
    if (!answeredYes(QStringLiteral("Is this a PSI Oxygen?"))) {
        notPSI();
        setCell("Amount", chargeNumber(db::Quantity::read(typed).times(strictMoney(cell("UnitPrice"), kUnitPrice))));
        setCell("Quantity", typed);
        return afterQuantity();
    }
    // gPSIReading is cleared before the reading dialog is asked, so no reading left from an
    // earlier line is carried over.
    gPSIReading = 0;
    const qint32 reading = AskPSIReading(*f.mshflexEntry, row());
    // A positive reading is stored with a leading blank; otherwise the quantity becomes "1".
    setCell("Quantity", reading > 0 ? u' ' + QString::number(reading) : QStringLiteral("1"));
    const QString priceText = cell("UnitPrice");
    // Type 1 prices by quantity. Otherwise a reading of 100 or more is priced per hundred, so
    // price 50 with a reading of 250 gives 125. A reading of 1 to 99 costs one unit price. A
    // reading below 1 is priced as a plain line of quantity 1.
    if (gPSIOxygenComputationType == 1) {
        setCell("Amount", chargeNumber(db::Quantity::read(cell("Quantity")).times(valueMoney(priceText))));
    } else if (reading >= 100) {
        setCell("Amount", chargeNumber(valueMoney(priceText).times(reading / 100.0)));
    } else if (reading >= 1) {
        setCell("Amount", priceText); // one unit
    } else {
        notPSI();
        setCell("Amount", chargeNumber(db::Quantity::read(cell("Quantity")).times(strictMoney(priceText, kUnitPrice))));
    }
    return afterQuantity();
}

bool ChargeCellEditor::afterQuantity()
{
    GetServerDate();
    if (gIsStat) {
        // the surcharge goes on the amount already worked out, so markup and PSI amounts stay
        const bool stat = answeredYes(QStringLiteral("Is it Stat/Holiday?"));
        gStatHoliday = stat ? QStringLiteral("Y") : QStringLiteral("N");
        if (stat) {
            const db::Money price = strictMoney(cell("UnitPrice"), kUnitPrice);
            // Example: amount 220, unit price 100 and gCashStatRate 30 give 220 + 30 = 250.
            setCell("Amount", chargeNumber(valueMoney(cell("Amount")) + price.times(gCashStatRate / 100.0)));
        }
    }
    // Dept is compared untrimmed here. The meal amount and remarks are read back from the form
    // after the dialog closes.
    if (gParameters().NRMealDoctors() && cell("Dept") == QLatin1String("NR")) {
        frmMeals &meals = frmMeals::instance();
        meals.setProcedure(cell("Description"));
        meals.setRemarks(cell("MealRemarks"));
        meals.setAmount(cell("MealAmount").isEmpty() ? db::Money() : valueMoney(cell("MealAmount")));
        meals.setReceiver(&f);
        meals.exec();
        setCell("MealAmount", chargeNumber(f.mealAmount()));
        setCell("MealRemarks", f.mealRemarks());
    }
    f.AddDoctorsMealAmount(row());
    return true;
}

bool ChargeCellEditor::unitPriceStep()
{
    QString typed = f.txtEntry->text();
    // Commas are stripped first, so "1,250.00" reads as 1250.
    const db::Money price = valueMoney(typed.remove(u','));
    auto restoreLookUpPrice = [this] {
        setCell("UnitPrice", cell("LookUpPrice"));
        f.txtEntry->setText(cell("LookUpPrice"));
    };
    if (cell("Dept").trimmed() != QLatin1String("OX")) {
        // A price below the look-up price is refused, and the look-up price is put back in the
        // cell and in the editor.
        if (strictMoney(cell("LookUpPrice"), QStringLiteral("look-up price")) > price) {
            notify(QStringLiteral("Unit Price should be greater >= ") + cell("LookUpPrice"));
            restoreLookUpPrice();
            return false;
        }
        setCell("UnitPrice", chargeNumber(price));
        setCell("Amount", chargeNumber(db::Quantity::read(cell("Quantity")).times(price)));
        f.AddDoctorsMealAmount(row());
    }
    // once a supervisor approved a price on a line, later changes are not asked again
    if (gParameters().SupervisorEditAmountPostCharge() && gIsAllowEditAmount && !IsDrCrPRevenue(cell("Dept"))
        && cell("PSIFlag").trimmed().isEmpty() && price != valueMoney(cell("LookUpPrice"))) {
        frmSupervisorAccessCode::instance().exec();
        const double quantity = strictNumber(cell("Quantity"), kQuantity);
        if (!gSupervisorId.isEmpty()) {
            setCell("PSIFlag", gSupervisorId);
            setCell("UnitPrice", chargeNumber(price));
            setCell("Amount", chargeNumber(price.times(quantity)));
            f.AddDoctorsMealAmount(row());
            return true;
        }
        // When the supervisor was not approved, the line goes back to the look-up price, its
        // amount is recomputed at that price and Enter is refused.
        restoreLookUpPrice();
        setCell("Amount", chargeNumber(valueMoney(cell("LookUpPrice")).times(quantity)));
        f.AddDoctorsMealAmount(row());
        return false;
    }
    return true;
}

bool ChargeCellEditor::amountStep()
{
    // On oxygen lines Enter leaves the amount as it stands.
    if (cell("Dept").trimmed() == QLatin1String("OX"))
        return true;
    const QString typed = f.txtEntry->text();
    if (db::val(typed) <= 0) {
        notify(QStringLiteral("Amount should be greater than zero(0)."));
        return false;
    }
    const db::Money amount = valueMoney(typed);
    const db::Quantity q = db::Quantity::read(cell("Quantity"));
    const db::Money unitPrice = valueMoney(cell("UnitPrice"));
    // With a zero unit price the floor is the typed amount itself, so any positive amount passes.
    // Example: quantity 3 at 100 makes a floor of 300; 250 is refused and 300 is put back.
    const db::Money floor = unitPrice == db::Money() ? amount : q.times(unitPrice);
    if (amount > db::Money() && amount >= floor) {
        setCell("Amount", chargeNumber(amount));
        f.AddDoctorsMealAmount(row());
        if (strictMoney(cell("UnitPrice"), kUnitPrice) == db::Money()) {
            // the amount, meal included, spread over the quantity
            const double quantity = db::val(cell("Quantity"));
            if (quantity == 0)
                throw NotANumber(QStringLiteral("The quantity must be above zero to spread the amount over it."));
            // Example: an Amount cell of 300, meal included, over a quantity of 4 gives a unit
            // price of 75.
            setCell("UnitPrice", chargeNumber(valueMoney(cell("Amount")).times(1.0 / quantity)));
        }
        return true;
    }
    notify(QStringLiteral("Total amount should be greater than or equal to QTY * Unit Price."));
    setCell("Amount", chargeNumber(q.times(unitPrice)));
    f.txtEntry->setText(cell("Amount"));
    f.AddDoctorsMealAmount(row());
    return false;
}

bool ChargeCellEditor::CanMoveTo(int targetRow, int col) const
{
    const ui::ColumnTable &t = frmCharge::columns();
    const QString dept = t.text(*f.mshflexEntry, targetRow, "Dept");
    // Without the edit-amount right, the unit price column is closed except on DrCr revenue lines.
    if (col == UnitPrice && !gIsAllowEditAmount && !IsDrCrPRevenue(dept))
        return false;
    // On a row with a blank Dept only the Dept column and those left of it can be reached; on one
    // with a blank Description, only columns up to Description.
    if (dept.isEmpty() && col > Dept)
        return false;
    return !(t.text(*f.mshflexEntry, targetRow, "Description").isEmpty() && col > Description);
}
