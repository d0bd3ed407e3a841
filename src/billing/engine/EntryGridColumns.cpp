#include "billing/engine/EntryGridColumns.h"
#include "billing/engine/ChargeEntryRows.h"
#include "platform/ui/GridColumns.h"

const ui::ColumnTable &EntryGridColumns()
{
    // widths are worked out by LayoutChargeEntryColumns from the headings
    static const ui::ColumnTable table = [] {
        std::vector<ui::GridColumn> c = ChargeRowColumns();
        c.insert(c.end(), {{"Package", QString(), 0, {}},
                           {"MealAmount", QString(), 0, {}},
                           {"MealRemarks", QString(), 0, {}},
                           {"DosageID", QStringLiteral("Dosage ID"), 0, Qt::AlignLeft}});
        return ui::ColumnTable(std::move(c));
    }();
    return table;
}
