// Enter in the quantity, unit price and amount columns of the charge grid, and the guards of
// Up and Down.
#include "billing/engine/ChargeCellEditor.h"
#include "billing/EntryColumns.h"
#include "billing/EntryRowRules.h"
#include "billing/QuantityRules.h"
#include "foundation/BabyName.h"
#include "platform/db/DbError.h"
#include "platform/ui/EntryGrid.h"
#include "billing/charges/oxygen/frmPSIReading.h"
#include "components/drugs/Drug.h"
#include "foundation/Globals.h"
#include "foundation/ServerClock.h"
#include "foundation/TextHelpers.h"
#include "foundation/checks/Lookups.h"
#include "foundation/checks/LookupNotices.h"
#include "foundation/settings/Parameters.h"
#include "foundation/state/answers/ChargeAnswers.h"
#include "foundation/state/Components.h"
#include "foundation/state/answers/SignInAnswers.h"
#include "foundation/users/frmSupervisorAccessCode.h"
#include "platform/db/values/Numeric.h"
#include "platform/rules/MeasureRanges.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/MessageBox.h"

#include <QLineEdit>
#include <QRegularExpression>

namespace {

const QString kQuantity = QStringLiteral("quantity");
const QString kUnitPrice = QStringLiteral("unit price");

// Every lenient read of a number cell in this file goes through here. strictPrice and strictMoney
// are used where a non-number must not pass.
db::Money valueMoney(const QString &text)
{
    return LeadingMoney(text);
}

} // namespace

// A DbError shows its own number and description. Any other exception that is not NotANumber shows
// as error 0 with its what() text read as UTF-8.
void ReportChargeKeyFailure(const std::exception &e)
{
    if (const auto *refused = dynamic_cast<const NotANumber *>(&e)) {
        ui::MsgBox(refused->message(), ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Notification"));
        return;
    }
    const auto *dbError = dynamic_cast<const db::DbError *>(&e);
    const QString text = dbError ? QStringLiteral("Error %1: %2").arg(dbError->number()).arg(dbError->description())
                                 : QStringLiteral("Error 0: %1").arg(QString::fromUtf8(e.what()));
    ui::MsgBox(text, ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Error While Posting Charges"));
}

bool ChargeCellEditor::typedNumberRefused(const QString &typed, bool amount)
{
    // Windows without checksTypedNumbers skip every check here, so for them this never refuses.
    if (!s.checksTypedNumbers)
        return false;
    // digits with at most one point: no sign, no fraction bar, no grouping
    static const QRegularExpression plain(QStringLiteral("^(\\d+\\.?\\d*|\\.\\d+)$"));
    // For example, "12", "12.", "12.50" and ".5" match, while "-3", "1,200" and "1/2" do not.
    if (!plain.match(typed.trimmed()).hasMatch()) {
        ui::Notify(QStringLiteral("Please enter a valid amount."));
        return true;
    }
    bool ok = false;
    const db::Money m = db::Money::parse(typed.trimmed(), &ok);
    // Parsed only after the pattern passes. A figure Money cannot parse is reported as too large,
    // the same as one above Money::largest.
    if (!ok || m > db::Money::largest()) {
        ui::Notify(QStringLiteral("The amount is too large."));
        return true;
    }
    // Only an amount needs the row's quantity first. unitPriceStep passes priceNeedsQuantity as
    // this flag.
    if (amount && db::val(cell("Quantity")) <= 0) {
        ui::Notify(QStringLiteral("Please enter quantity first."));
        return true;
    }
    return false;
}

db::Money ChargeCellEditor::strictPrice(const QString &text, const QString &what) const
{
    // With checksTypedNumbers, an empty text prices as zero instead of going to strictMoney.
    if (s.checksTypedNumbers && text.trimmed().isEmpty())
        return {};
    return strictMoney(text, what);
}

void ChargeCellEditor::refuseQuantity()
{
    // The editor is cleared and hidden, then Go puts it back on the quantity cell of the same row,
    // so the nurse retypes from blank.
    f.chargeEditor().clear();
    f.chargeEditor().hide();
    f.chargeEntry().Go(row(), Quantity);
}

bool ChargeCellEditor::quantityStep()
{
    // Oxygen lines take their own path, which may ask for a PSI reading instead of using the typed
    // figure.
    if (cell("Dept").trimmed() == QLatin1String("OX"))
        return oxygenQuantity();
    const QString typed = f.chargeEditor().text();
    if (const QString refusal = QuantityRefusal(typed); !refusal.isEmpty()) {
        ui::Notify(refusal);
        refuseQuantity();
        return false;
    }
    // refused here, its text kept, rather than by the server's overflow at save
    if (const QString ceiling = QuantityCeilingRefusal(typed, valueMoney(cell("UnitPrice"))); !ceiling.isEmpty()) {
        ui::Notify(ceiling);
        return false;
    }
    // A quantity above stock empties the quantity cell as well as the editor. The ceiling refusal
    // above keeps both.
    if (RefuseBeyondStock(cell("Dept"), cell("Item"), cell("Location"), cell("Description"), db::Quantity::read(typed),
                          NamedBaby(f.patientName(), idNum()))) {
        setCell("Quantity", QString());
        refuseQuantity();
        return false;
    }
    // The stock-line flag comes from LookupRevenueLocation of the department. Only such a line can
    // be marked up in priceQuantity.
    priceQuantity(typed, LookupRevenueLocation(cell("Dept")));
    return afterQuantity();
}

void ChargeCellEditor::setLineAmount(db::ExactAmount amount)
{
    // The exact amount is kept for afterQuantity's surcharge, while the cell shows it rounded.
    m_lineAmount = amount;
    setCell("Amount", chargeNumber(amount.rounded()));
}

void ChargeCellEditor::priceQuantity(const QString &quantity, bool stockLine)
{
    const db::Quantity q = db::Quantity::read(quantity);
    // On a marked-up stock line, the price is read leniently and the markup percent of the exact
    // base is added to it. Elsewhere the price goes through strictPrice.
    if (f.marksUpStock() && stockLine) {
        const db::ExactAmount base = db::ExactAmount::product(q, valueMoney(cell("UnitPrice")));
        setLineAmount(base + base.percent(f.markupPercent()));
    } else {
        setLineAmount(db::ExactAmount::product(q, strictPrice(cell("UnitPrice"), kUnitPrice)));
    }
    // Quantity is written after the amount is set, keeping the nurse's text as typed.
    setCell("Quantity", quantity);
}

bool ChargeCellEditor::oxygenQuantity()
{
    const QString typed = f.chargeEditor().text();
    // When AnsweredPsiOxygen is false, the line is priced like a plain line, with no stock check
    // or markup. The service's fixed-rate flag is refreshed when the window keeps one.
    if (!AnsweredPsiOxygen(f.chargeGrid(), f.chargeEntry().table(), row())) {
        if (const QString refusal = QuantityRefusal(typed); !refusal.isEmpty()) {
            ui::Notify(refusal);
            refuseQuantity();
            return false;
        }
        if (const QString ceiling = QuantityCeilingRefusal(typed, valueMoney(cell("UnitPrice"))); !ceiling.isEmpty()) {
            ui::Notify(ceiling);
            return false;
        }
        setLineAmount(db::ExactAmount::product(db::Quantity::read(typed), strictPrice(cell("UnitPrice"), kUnitPrice)));
        setCell("Quantity", typed);
        if (s.fixedRateKey)
            setCell(s.fixedRateKey, serviceFixRate());
        return afterQuantity();
    }
    // The global reading is reset before each ask.
    gPSIReading = 0;
    const qint32 reading = AskPSIReading(f.chargeGrid(), row());
    // A positive reading becomes the quantity, with a leading blank when blankBeforeReading is set
    // (150 becomes " 150"). No reading leaves quantity 1.
    setCell("Quantity", reading > 0 ? (s.blankBeforeReading ? QStringLiteral(" ") : QString()) + QString::number(reading)
                                    : QStringLiteral("1"));
    const QString priceText = cell("UnitPrice");
    // Computation type 1 prices the quantity cell times the price whatever the reading. Otherwise,
    // readings of 100 and up write PsiLineAmount. Readings of 1 to 99 keep that amount exact but
    // show one unit's price. No reading clears the PSI cells and prices quantity 1 strictly.
    if (gPSIOxygenComputationType == 1) {
        setLineAmount(db::ExactAmount::product(db::Quantity::read(cell("Quantity")), valueMoney(priceText)));
    } else if (reading >= 100) {
        setLineAmount(PsiLineAmount(valueMoney(priceText), reading));
    } else if (reading >= 1) {
        m_lineAmount = PsiLineAmount(valueMoney(priceText), reading);
        setCell("Amount", priceText); // one unit, as the price cell shows it
    } else {
        ClearPsiCells(f.chargeGrid(), f.chargeEntry().table(), row());
        setLineAmount(db::ExactAmount::product(db::Quantity::read(cell("Quantity")), strictPrice(priceText, kUnitPrice)));
    }
    return afterQuantity();
}

bool ChargeCellEditor::afterQuantity()
{
    // Asked only on windows with asksStat and while gIsStat is set. The answer is stored in
    // gStatHoliday as Y or N.
    if (s.asksStat && gIsStat) {
        GetServerDate();
        // the surcharge goes on the amount already worked out, so markup and PSI amounts stay
        const bool stat = ui::Ask(QStringLiteral("Is it Stat/Holiday?"), ui::Icon::Question, ui::kConfirmation, 2);
        gStatHoliday = stat ? QStringLiteral("Y") : QStringLiteral("N");
        if (stat) {
            // once per line, and the line rounded once: 0.10 x 3 at 12.5 percent is 0.31
            const db::Money price = strictPrice(cell("UnitPrice"), kUnitPrice);
            setCell("Amount", chargeNumber(WithStatSurcharge(m_lineAmount, db::Quantity::read(cell("Quantity")), price,
                                                             gCashStatRate, Surcharge::OncePerLine)));
        }
    }
    // Both window hooks run whether or not a surcharge was added.
    f.quantityConfirmed();
    f.amountSet(row());
    return true;
}

bool ChargeCellEditor::unitPriceStep()
{
    if (!priceOpenOn(row()))
        return false; // a fixed price is never typed over, whatever put the editor on it
    QString typed = f.chargeEditor().text();
    // RefuseTypedNumber checks first. typedNumberRefused then asks for a quantity only when the
    // window sets priceNeedsQuantity.
    if (RefuseTypedNumber(typed, "UnitPrice") || typedNumberRefused(typed, s.priceNeedsQuantity))
        return false;
    // Thousands commas are dropped before reading, so with the pattern check off "1,250.50" reads
    // as 1250.50.
    const db::Money price = valueMoney(typed.remove(u','));
    // Puts the look-up price back in both the cell and the editor, so the refusal shows the price
    // that will stand.
    auto restoreLookUpPrice = [this] {
        setCell("UnitPrice", cell("LookUpPrice"));
        f.chargeEditor().setText(cell("LookUpPrice"));
    };
    // On oxygen lines none of the floors apply and neither cell is written here. Only the
    // supervisor check below can still act.
    if (cell("Dept").trimmed() != QLatin1String("OX")) {
        if (!s.priceNotAboveZero.isEmpty() && price <= db::Money()) {
            ui::Notify(s.priceNotAboveZero);
            return false;
        }
        if (const QString ceiling = QuantityCeilingRefusal(cell("Quantity"), price); !ceiling.isEmpty()) {
            ui::Notify(ceiling);
            return false;
        }
        // The look-up price is the floor. With a look-up price of 50.00, a typed 45.00 is refused
        // and 50.00 restored, while 50.00 itself passes.
        if (s.lookUpPriceIsFloor && strictPrice(cell("LookUpPrice"), QStringLiteral("look-up price")) > price) {
            ui::Notify(QStringLiteral("Unit Price should be greater >= ") + cell("LookUpPrice"));
            restoreLookUpPrice();
            return false;
        }
        setCell("UnitPrice", chargeNumber(price));
        setCell("Amount", chargeNumber(db::Quantity::read(cell("Quantity")).times(price)));
        f.amountSet(row());
    }
    // once a supervisor approved a price on a line, later changes are not asked again
    if (s.supervisesPrice && gParameters().SupervisorEditAmountPostCharge() && gIsAllowEditAmount && !IsDrCrPRevenue(cell("Dept"))
        && cell("PSIFlag").trimmed().isEmpty() && price != valueMoney(cell("LookUpPrice"))) {
        frmSupervisorAccessCode::instance().exec();
        // Quantity is read through strictMoney and carried over as hundredths, before either
        // branch writes.
        const db::Quantity quantity = db::Quantity::fromHundredths(strictMoney(cell("Quantity"), kQuantity).centavos());
        // An empty gSupervisorId after the dialog means no approval: the look-up price and its
        // amount come back, and the step refuses. An approval stores the supervisor in PSIFlag.
        // The non-empty PSIFlag is what skips this check next time.
        if (!gSupervisorId.isEmpty()) {
            setCell("PSIFlag", gSupervisorId);
            setCell("UnitPrice", chargeNumber(price));
            setCell("Amount", chargeNumber(quantity.times(price)));
            f.amountSet(row());
            return true;
        }
        restoreLookUpPrice();
        setCell("Amount", chargeNumber(quantity.times(valueMoney(cell("LookUpPrice")))));
        f.amountSet(row());
        return false;
    }
    return true;
}

bool ChargeCellEditor::amountStep()
{
    // Oxygen amounts are never typed over; Enter passes straight on.
    if (cell("Dept").trimmed() == QLatin1String("OX"))
        return true;
    const QString typed = f.chargeEditor().text();
    if (RefuseTypedNumber(typed, "Amount"))
        return false;
    // Without checksTypedNumbers, zero or less is refused before any other check. With it, the
    // same refusal comes only after the pattern and range checks below.
    if (valueMoney(typed) <= db::Money() && !s.checksTypedNumbers) {
        ui::Notify(QStringLiteral("Amount should be greater than zero(0)."));
        return false;
    }
    if (typedNumberRefused(typed, true))
        return false;
    if (!rules::plausible(rules::Measure::ChargeAmount, db::val(typed))) {
        ui::Notify(rules::rangeRefusal(rules::Measure::ChargeAmount));
        return false;
    }
    if (valueMoney(typed) <= db::Money()) {
        ui::Notify(QStringLiteral("Amount should be greater than zero(0)."));
        return false;
    }
    const db::Money amount = valueMoney(typed);
    const db::Quantity q = db::Quantity::read(cell("Quantity"));
    const db::Money unitPrice = valueMoney(cell("UnitPrice"));
    // The floor is quantity times unit price, or the typed amount itself when the price is zero.
    // With 2 x 150.00, 300.00 is the least accepted; 280.00 is refused and the cell reset to
    // 300.00.
    const db::Money floor = unitPrice == db::Money() ? amount : q.times(unitPrice);
    if (amount > db::Money() && amount >= floor) {
        setCell("Amount", chargeNumber(amount));
        f.amountSet(row());
        // A zero unit price is then worked back from the amount: 500.00 over quantity 4 gives
        // 125.00. A zero quantity throws NotANumber after the amount has already been written.
        if (strictPrice(cell("UnitPrice"), kUnitPrice) == db::Money()) {
            // the amount, meal included, spread over the quantity
            if (q == db::Quantity())
                throw NotANumber(QStringLiteral("The quantity must be above zero to spread the amount over it."));
            setCell("UnitPrice", chargeNumber(db::ExactAmount(valueMoney(cell("Amount"))).per(q)));
        }
        return true;
    }
    // Below the floor, the amount goes back to quantity times price in both the cell and the
    // editor, and amountSet still runs.
    ui::Notify(s.amountBelowFloor);
    setCell("Amount", chargeNumber(q.times(unitPrice)));
    f.chargeEditor().setText(cell("Amount"));
    f.amountSet(row());
    return false;
}

bool ChargeCellEditor::priceOpenOn(int r) const
{
    const ui::ColumnTable &t = f.chargeEntry().table();
    // IsDrCrPRevenue of the row's department and the row's fixed-rate flag decide it. The flag is
    // empty when the window keeps none.
    return IsUnitPriceOpen(IsDrCrPRevenue(t.text(f.chargeGrid(), r, "Dept")), s.fixedRateKey ? t.text(f.chargeGrid(), r, s.fixedRateKey) : QString());
}

bool ChargeCellEditor::CanMoveTo(int targetRow, int col) const
{
    const ui::ColumnTable &t = f.chargeEntry().table();
    const QString dept = t.text(f.chargeGrid(), targetRow, "Dept");
    // A closed unit price is never entered. Nothing past Dept is reached while the department is
    // empty, and nothing past Description while the description is empty.
    if (col == UnitPrice && !priceOpenOn(targetRow))
        return false;
    if (dept.isEmpty() && col > Dept)
        return false;
    return !(t.text(f.chargeGrid(), targetRow, "Description").isEmpty() && col > Description);
}
