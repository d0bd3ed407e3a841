/*
 * Builds the two column tables of the charge entry windows once each, on first call, and hands out
 * references that stay valid for the rest of the run.
 */
#include "billing/engine/EntryGridColumns.h"
#include "billing/engine/ChargeEntryRows.h"
#include "platform/ui/GridColumns.h"

const ui::ColumnTable &EntryGridColumns()
{
    // widths are worked out by LayoutChargeEntryColumns from the headings
    static const ui::ColumnTable table = [] {
        // The shared charge-row columns come first, so their positions are the same in every grid
        // built from them; the four extra keys follow in this order.
        std::vector<ui::GridColumn> c = ChargeRowColumns();
        c.insert(c.end(), {{"Package", QString(), 0, {}},
                           {"MealAmount", QString(), 0, {}},
                           {"MealRemarks", QString(), 0, {}},
                           {"DosageID", QStringLiteral("Dosage ID"), 0, Qt::AlignLeft}});
        return ui::ColumnTable(std::move(c));
    }();
    return table;
}

const ui::ColumnTable &ExcludedPackageItemColumns()
{
    // These widths are fixed here, with the heading-less selector column first.
    static const ui::ColumnTable table{
        {"Selector", QString(), 0, {}},           {"Item", QStringLiteral("Code"), 600, Qt::AlignLeft},
        {"Revenue", QStringLiteral("Revenue"), 800, Qt::AlignLeft}, {"Description", QStringLiteral("Description"), 3500, Qt::AlignLeft},
        {"Quantity", QStringLiteral("Qty"), 400, Qt::AlignLeft},    {"UnitPrice", QStringLiteral("Unit Price"), 800, Qt::AlignLeft},
        {"Location", QStringLiteral("Location"), 800, Qt::AlignLeft}, {"Package", QStringLiteral("Package"), 800, Qt::AlignLeft},
    };
    return table;
}
