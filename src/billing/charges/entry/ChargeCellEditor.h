#pragma once
#include "billing/GridNumbers.h"
#include "platform/db/Quantity.h"

#include <QString>
#include <stdexcept>

class frmCharge;
namespace components { class DrugItem; }

// What Enter does in the post-charges grid's cell editor: the department and item look-up
// (inventory items, doctors' fees, other revenue), the quantity with its stock, markup,
// oxygen, stat/holiday and doctors' meal steps, the unit price floor with the supervisor's
// approval and the amount floor; and the guards of Up and Down.
//
// Everything works on the window's own admission and room (its txtId and txtRoom). A step
// that refuses tells the nurse, changes only the cells it names and leaves the editor on
// its cell. A failing query or component call throws to the grid engine, which puts the
// rows back and reports it; a number cell without a number throws NotANumber.
class ChargeCellEditor {
public:
    explicit ChargeCellEditor(frmCharge &form) : f(form) {}

    // Enter on column `col` of the current row: true hands the key to the advance.
    bool Enter(int col);
    // Whether Up or Down may take the editor from column `col` to `targetRow`.
    bool CanMoveTo(int targetRow, int col) const;

private:
    // department and item (ChargeItemSteps.cpp)
    bool departmentStep();
    bool itemStep();
    void refreshMarkup();
    bool inventoryItem(const QString &dept);
    bool dosageStep(components::DrugItem &drug);
    bool doctorItem(const QString &dept);
    bool otherRevenueItem(const QString &dept);
    bool restrictedForCashBasis(const QString &code, const QString &dept);
    bool zeroPriceCheck();
    bool formularyRefused(const QString &code);
    void refuseItem(const QString &drugName);

    // quantity, unit price and amount (ChargeAmountSteps.cpp)
    bool quantityStep();
    // The quantity into its cell and the amount it makes at the unit price (marked up on a
    // marked-up stock line).
    void priceQuantity(const QString &quantity, bool stockLine);
    bool oxygenQuantity();
    bool afterQuantity();
    bool unitPriceStep();
    bool amountStep();
    void refuseQuantity();
    db::Quantity rowStock();

    int row() const;
    QString cell(const char *key) const;
    void setCell(const char *key, const QString &text);
    void clearFrom(int col); // columns `col` to the last of the current row
    QString idNum() const;
    QString room() const;

    frmCharge &f;
};
