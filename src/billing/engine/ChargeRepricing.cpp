// A typed line priced again when the window's admission moved to another room or class.
#include "billing/engine/ChargeCellEditor.h"
#include "billing/EntryRowRules.h"
#include "components/search/CodeSearch.h"
#include "components/drugs/Drug.h"
#include "foundation/admission/Admission.h"
#include "foundation/Globals.h"
#include "foundation/charges/ChargeHelpers.h"
#include "foundation/checks/Lookups.h"
#include "foundation/checks/LookupNotices.h"
#include "foundation/state/Components.h"
#include "foundation/state/CurrentPatient.h"
#include "platform/db/values/Numeric.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"

#include <stdexcept>

// The new price comes from the stock item, the doctor's rate or the service listing, depending on
// the line. Any lookup that finds nothing leaves the row untouched.
void ChargeCellEditor::Reprice(int r)
{
    const ui::ColumnTable &table = f.chargeEntry().table();
    ui::FlexGrid &grid = f.chargeGrid();
    auto get = [&](const char *key) { return table.text(grid, r, key); };
    const QString dept = get("Dept").trimmed(), code = get("Item").trimmed();
    if (dept.isEmpty() || code.isEmpty())
        return;

    std::optional<db::Money> price;
    if (!get("Location").trimmed().isEmpty()) {
        // Stock is repriced only when the window searches by admission and does not mark stock up.
        if (!f.searchesByAdmission() || f.marksUpStock())
            return; // the stock's price does not follow the room
        components::DrugItem &drug = drugItem();
        if (!drug.SearchDrug(code, get("Location").trimmed(), {}, idNum()))
            return;
        price = f.inventoryPrice(drug);
    } else if (IsDrCrPRevenue(dept)) {
        if (HasDoctorFee(code) || !gIsShowAmount)
            return; // the fee the nurse picked from the doctor's table
        // An out-patient ("O") admission uses its OPD classification; any other admission uses the
        // class of its room.
        price = GetDoctorRate(code, PatientTypeOf(idNum()) == QLatin1String("O") ? GetOPDClassification(idNum()) : GetRoomClass(room()));
    } else {
        components::clsCodeSearch *search = CodeSearch();
        if (!search)
            throw std::runtime_error("The code search component is not started.");
        search->OtherSectionID = dept;
        // the line's own code matches exactly: nothing to pick
        if (!search->SearchListing(code, 21))
            return;
        price = servicePrice(search->OtherRevenueRecord, dept, code);
    }
    // No price found leaves the row as it was.
    if (!price)
        return;
    const db::Quantity quantity = db::Quantity::read(get("Quantity"));
    const db::Money before = quantity.times(LeadingMoney(get("UnitPrice")));
    // The part of the old amount above quantity times the old unit price. Quantity 2, unit price
    // 50 and amount 120 give before 100 and beyond 20.
    const db::Money beyond = LeadingMoney(get("Amount")) - before;
    table.setText(grid, r, "UnitPrice", chargeNumber(*price));
    table.setText(grid, r, "LookUpPrice", chargeNumber(*price));
    // Only a positive excess is kept. At a new price of 60 the line above becomes 2 × 60 + 20 =
    // 140. An old amount of 90 would give beyond −10, clamped to 0, so the amount becomes 120.
    table.setText(grid, r, "Amount", chargeNumber(quantity.times(*price) + (beyond > db::Money() ? beyond : db::Money())));
}
