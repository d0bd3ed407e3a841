#pragma once
#include "billing/GridNumbers.h"
#include "billing/engine/ChargeEditorWindow.h"
#include "platform/db/values/ExactAmount.h"
#include "platform/db/values/Quantity.h"

#include <QString>
#include <optional>
#include <stdexcept>

namespace components { struct OtherRevenueEntry; }


// What Enter does in a charge grid's cell editor: the department and item look-up
// (inventory items, doctors' fees, other revenue), the quantity with its stock, markup,
// oxygen, stat/holiday and doctors' meal steps, the unit price floor with the supervisor's
// approval and the amount floor; and the guards of Up and Down. The window's settings and
// steps (ChargeEditorWindow) say which of them it takes.
//
// Everything works on the window's own admission and room. A step
// that refuses tells the nurse, changes only the cells it names and leaves the editor on
// its cell. A failing query or component call throws to the grid engine, which puts the
// rows back and reports it; a number cell without a number throws NotANumber.
class ChargeCellEditor {
public:
    explicit ChargeCellEditor(ChargeEditorWindow &window) : f(window), s(window.editorSettings()) {}

    // Enter on column `col` of the current row: true hands the key to the advance.
    bool Enter(int col);
    // Whether Up or Down may take the editor from column `col` to `targetRow`.
    bool CanMoveTo(int targetRow, int col) const;
    // Whether the nurse may type `row`'s unit price (IsUnitPriceOpen with the row's own flag).
    bool priceOpenOn(int row) const;
    // The complete line on `row` priced again as its look-up prices it now, for the window's
    // admission as it stands (another room, another class): its unit price and look-up
    // price; its quantity stays, and so does what its amount holds beyond quantity times unit
    // price (a surcharge, a doctors' meal). A price the look-up does not read from the
    // admission (a fee picked from the doctor's table, a marked-up cost) stays. Asks nothing;
    // DbError reaches the caller.
    void Reprice(int row);

private:
    // department and item (ChargeItemSteps.cpp)
    bool departmentStep();
    bool itemStep();
    void refreshMarkup();
    bool inventoryItem(const QString &dept);
    bool dosageStep(components::DrugItem &drug);
    bool doctorItem(const QString &dept);
    bool otherRevenueItem(const QString &dept);
    bool zeroPriceCheck();
    // A service's price for the window's rate class; nothing when the class has no rate.
    std::optional<db::Money> servicePrice(const components::OtherRevenueEntry &item, const QString &dept, const QString &code);
    // The fixed-rate flag of the row's own service, searched again by its code.
    QString serviceFixRate();
    bool formularyRefused(const QString &code);
    void refuseItem(const QString &drugName);

    // quantity, unit price and amount (ChargeAmountSteps.cpp)
    bool quantityStep();
    // The quantity into its cell and the amount it makes at the unit price (marked up on a
    // marked-up stock line).
    void priceQuantity(const QString &quantity, bool stockLine);
    // The amount of the quantity step, kept exact for the surcharge and written rounded.
    void setLineAmount(db::ExactAmount amount);
    bool oxygenQuantity();
    bool afterQuantity();
    bool unitPriceStep();
    bool amountStep();
    void refuseQuantity();

    int row() const;
    QString cell(const char *key) const;
    void setCell(const char *key, const QString &text);
    void clearFrom(int col); // columns `col` to the last of the current row
    void clearRefused(int from); // columns `from` to the settings' last of the current row
    // The typed text is a plain number the database holds, else the nurse is told.
    bool typedNumberRefused(const QString &typed, bool amount);
    db::Money strictPrice(const QString &text, const QString &what) const;
    QString idNum() const;
    QString room() const;

    ChargeEditorWindow &f;
    const ChargeEditorSettings &s;
    db::ExactAmount m_lineAmount; // the amount the last quantity step worked out, unrounded
};

// A failure while the editor handled a key: a cell without a number with its own message,
// any other error with its number under "Error While Posting Charges".
void ReportChargeKeyFailure(const std::exception &e);
