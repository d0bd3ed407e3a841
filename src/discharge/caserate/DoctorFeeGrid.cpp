// The doctors' fee grid of the case-rate windows: its columns and its total.
#include "discharge/caserate/CaseRateLookups.h"
#include "platform/db/values/Quantity.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"

int SumGridAmounts(const ui::FlexGrid &grid)
{
    const ui::ColumnTable &columns = doctorFeeColumns();
    db::Money total;
    for (int row = 1; row < grid.Rows(); ++row) {
        QString text = columns.text(grid, row, "Amount");
        text.remove(u',').remove(u' ');
        total += db::Money::fromCentavos(db::Quantity::read(text).hundredths());
    }
    // whole pesos, half to even, on the exact centavos
    const qint64 c = total.centavos();
    qint64 pesos = c / 100;
    const qint64 rest = c % 100; // carries c's sign
    if (rest > 50 || (rest == 50 && pesos % 2 != 0))
        ++pesos;
    else if (rest < -50 || (rest == -50 && pesos % 2 != 0))
        --pesos;
    return int(pesos);
}

const ui::ColumnTable &doctorFeeColumns()
{
    static const ui::ColumnTable table{
        {"Selector", QString(), 0, {}},
        {"ID", QStringLiteral("Doctor's ID"), 1000, {}, ui::CellKind::Text, "Doctor's ID"},
        {"Name", QStringLiteral("Doctor's Name"), 4000, {}, ui::CellKind::Text, "Doctor's Name"},
        {"Amount", QStringLiteral("Amount"), 1000, {}},
    };
    return table;
}
