/*
 * Handles Enter in each column of the clinical assessment grid. Enter dispatches by column to a
 * step that checks the editor text (f.txtEntry), writes cells through setCell and returns whether
 * the row may advance. Every cell access goes to the grid's current row, so all steps read and
 * write the same line. The quantity, oxygen, stat and unit-price steps end by recomputing Amount
 * through amountOf, which reads back the cells. Each cell a price depends on must therefore be
 * written before Amount.
 */
#include "billing/assessment/AssessmentCellEditor.h"
#include "billing/EntryColumns.h"
#include "billing/EntryRowRules.h"
#include "billing/GridNumbers.h"
#include "billing/QuantityRules.h"
#include "billing/assessment/frmAssessmentClinical.h"
#include "billing/charges/oxygen/frmPSIReading.h"
#include "components/drugs/Drug.h"
#include "foundation/BabyName.h"
#include "foundation/Globals.h"
#include "foundation/TextHelpers.h"
#include "foundation/charges/ChargeHelpers.h"
#include "foundation/checks/Lookups.h"
#include "foundation/state/answers/ChargeAnswers.h"
#include "foundation/state/Components.h"
#include "platform/db/values/Numeric.h"
#include "platform/db/values/Quantity.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"

#include <QLineEdit>
#include <stdexcept>

namespace {

// A price cell holds a well-formed number or nothing (0).
db::Money cellMoney(const QString &text)
{
    bool ok = false;
    const db::Money m = db::Money::parse(text, &ok);
    // A failed parse gives a zero Money, so an empty or malformed price cell prices the line at 0.
    return ok ? m : db::Money();
}

} // namespace

int AssessmentCellEditor::row() const
{
    return f.mshflexEntry->Row();
}

QString AssessmentCellEditor::cell(const char *key) const
{
    return f.cell(row(), key);
}

void AssessmentCellEditor::setCell(const char *key, const QString &text)
{
    f.setCell(row(), key, text);
}

bool AssessmentCellEditor::Enter(int col)
{
    switch (col) {
    case Dept:
        return departmentStep();
    case Item:
        return itemStep();
    case Quantity:
        return quantityStep();
    case UnitPrice:
        return unitPriceStep();
    default:
        return true;
    }
}

bool AssessmentCellEditor::departmentStep()
{
    const QString old = cell("Dept");
    const QString typed = f.txtEntry->text();
    setCell("Dept", typed);
    if (!f.IsListedDepartment(typed.trimmed())) {
        ui::Notify(QStringLiteral("Department code does not exist! Please refer to the list of department codes."), ui::Icon::Information,
                   QStringLiteral("Notification."));
        // A code not on the list puts the previous department back.
        setCell("Dept", old);
        return false;
    }
    const QString description = cell("Description");
    // The question is asked only when a row that already had a department and a description gets a
    // different code. A first entry, or retyping the same code, keeps the row.
    if (!old.isEmpty() && old != typed && !description.trimmed().isEmpty()) {
        if (ui::MsgBox(QStringLiteral("This will remove ") + description + QStringLiteral(".\r\n\r\nAre you sure you want to continue?"),
                       ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Confirmation"))
            != ui::Answer::Yes) {
            setCell("Dept", old);
            f.txtEntry->hide();
            return false;
        }
        // On Yes, every column from Item to the last is emptied and the new Dept is kept, so no
        // item of the old department stays priced under the new one.
        for (int c = Item; c < f.mshflexEntry->Cols(); ++c)
            f.mshflexEntry->setTextMatrix(row(), c, QString());
    }
    return true;
}

void AssessmentCellEditor::refuseQuantity(const QString &message)
{
    ui::Notify(message);
    f.txtEntry->hide();
}

bool AssessmentCellEditor::quantityPastCeiling(const QString &typed)
{
    const QString ceiling = QuantityCeilingRefusal(typed, cellMoney(cell("UnitPrice")));
    if (!ceiling.isEmpty())
        ui::Notify(ceiling); // the text stays in the cell's editor to be corrected
    return !ceiling.isEmpty();
}

bool AssessmentCellEditor::quantityStep()
{
    const QString dept = cell("Dept").trimmed();
    const QString typed = f.txtEntry->text();
    const double quantity = db::val(typed);
    // Oxygen branches off before any quantity check, because a PSI line's quantity is a reading.
    if (dept == QLatin1String("OX"))
        return oxygenQuantity(typed);
    if (dept == QLatin1String("LB")) {
        const double maximum = GetLabExamMaxQty(cell("Item"));
        // A lab exam needs a quantity above 0 and at most the exam's own maximum, then a whole
        // number. With a maximum of 3, the values 0 and 4 are refused, and 2.5 passes the range
        // but fails the digit test.
        if (quantity <= 0 || quantity > maximum) {
            refuseQuantity(QStringLiteral("Quantity should be > 0 and <= ") + signNumber(maximum) + u'.');
            return false;
        }
        if (!IsAllDigits(typed)) {
            refuseQuantity(kQuantityWholeNumber);
            return false;
        }
    } else {
        if (const QString refusal = QuantityRefusal(typed); !refusal.isEmpty()) {
            refuseQuantity(refusal);
            return false;
        }
        if (quantityPastCeiling(typed))
            return false;
        // The empty location makes RefuseBeyondStock fall back to gRevenueLocationId.
        if (RefuseBeyondStock(dept, cell("Item"), QString(), cell("Description"), db::Quantity::read(typed),
                              NamedBaby(f.txtPatient->text(), f.txtId->text()))) {
            // A stock refusal empties the quantity and returns the grid to the Quantity cell for
            // retyping.
            setCell("Quantity", QString());
            f.txtEntry->clear();
            f.txtEntry->hide();
            f.entry().Go(row(), Quantity);
            return false;
        }
    }
    // Quantity is written before Amount because amountOf reads it back from the cell.
    setCell("Quantity", typed);
    setCell("Amount", chargeNumber(amountOf()));
    return statStep();
}

bool AssessmentCellEditor::oxygenQuantity(const QString &typed)
{
    if (!AnsweredPsiOxygen(*f.mshflexEntry, f.columns(), row())) {
        // a line that is no PSI oxygen takes the quantity checks of any other line
        if (const QString refusal = QuantityRefusal(typed); !refusal.isEmpty()) {
            refuseQuantity(refusal);
            return false;
        }
        if (quantityPastCeiling(typed))
            return false;
        setCell("Quantity", typed);
        setCell("Amount", chargeNumber(amountOf()));
        return statStep();
    }
    gPSIReading = 0;
    const qint32 reading = AskPSIReading(*f.mshflexEntry, row());
    if (reading <= 0) {
        // no reading taken: nothing to price, the nurse stays on the quantity
        setCell("Quantity", QString());
        setCell("Amount", cell("UnitPrice"));
        f.txtEntry->clear();
        return false;
    }
    // The reading becomes the quantity: a reading of 250 writes "250".
    setCell("Quantity", signNumber(reading));
    setCell("Amount", chargeNumber(amountOf()));
    return statStep();
}

bool AssessmentCellEditor::statStep()
{
    if (!gIsStat)
        return true;
    // The answer goes both to the global gStatHoliday and to this row's StatHoliday cell. amountOf
    // reads only the cell.
    gStatHoliday = ui::Ask(QStringLiteral("Is it Stat/Holiday?"), ui::Icon::Question, ui::kConfirmation, 2) ? QStringLiteral("Y")
                                                                                                            : QStringLiteral("N");
    setCell("StatHoliday", gStatHoliday);
    // The stat answer changes the price, so Amount is computed again.
    setCell("Amount", chargeNumber(amountOf()));
    return true;
}

db::Money AssessmentCellEditor::amountOf() const
{
    const bool stat = cell("StatHoliday") == QLatin1String("Y");
    const db::Money rate = gCashStatRate;
    const db::Money price = cellMoney(cell("UnitPrice"));
    const db::Quantity quantity = db::Quantity::read(cell("Quantity"));
    if (cell("PSIFlag") == QLatin1String("1")) {
        // a PSI line is priced by its reading, per hundred PSI from 100 on, else one unit; the
        // surcharge goes on that amount
        const qint64 reading = quantity.hundredths() / 100;
        const db::ExactAmount amount = PsiLineAmount(price, reading);
        return stat ? WithStatSurcharge(amount, quantity, price, rate, Surcharge::OnAmount) : amount.rounded();
    }
    // For an ordinary line, quantity × price is kept exact and rounded once at the end. A stat
    // line adds its surcharge per unit.
    const db::ExactAmount amount = db::ExactAmount::product(quantity, price);
    return stat ? WithStatSurcharge(amount, quantity, price, rate, Surcharge::PerUnit) : amount.rounded();
}

bool AssessmentCellEditor::unitPriceStep()
{
    // Oxygen and PSI lines accept Enter here without reading the editor.
    if (cell("Dept").trimmed() == QLatin1String("OX") || cell("PSIFlag") == QLatin1String("1"))
        return true;
    if (!f.IsPriceOpen(row()))
        return false; // a fixed price is never typed over, whatever put the editor on it
    if (RefuseTypedNumber(f.txtEntry->text(), "UnitPrice"))
        return false;
    const db::Money price = db::Money::parse(f.txtEntry->text());
    // A zero or negative price is refused with the above-zero message, and the cells are left
    // unchanged.
    if (price <= db::Money()) {
        ui::Notify(kQuantityAboveZero);
        return false;
    }
    // The price is written before Amount so that amountOf sees it.
    setCell("UnitPrice", chargeNumber(price));
    setCell("Amount", chargeNumber(amountOf()));
    return true;
}
