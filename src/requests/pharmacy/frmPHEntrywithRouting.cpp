#include "requests/pharmacy/frmPHEntrywithRouting.h"
#include "foundation/state/RequestGate.h"
#include "platform/ui/GridColumns.h"
#include "requests/pharmacy/PharmacyEntryData.h"

const ui::ColumnTable &frmPHEntrywithRouting::columns()
{
    // the base window's columns, its coded dosage headed "Freq." and the route after it
    static const ui::ColumnTable table = columnsAfterFreq({"Route", QStringLiteral("Route "), 800, Qt::AlignLeft});
    return table;
}

frmPHEntrywithRouting::frmPHEntrywithRouting(QWidget *parent) : frmPHEntry(Layout{columns(), 12345, false}, parent)
{
    setObjectName(QStringLiteral("frmPHEntrywithRouting"));
    if (gRouteDescriptionLocked)
        LockedColumns[1] = col("Description");
}

QString frmPHEntrywithRouting::Get_Route(const QString &itemCode)
{
    return pharmacy::ReadRoute(itemCode);
}

frmPHEntry::PathRule frmPHEntrywithRouting::Rule(Path path) const
{
    // picked by name: through the generic search taken as it is; otherwise an inactive item
    // stays on its row for the nurse to correct
    switch (path) {
    case Path::D:
    case Path::E: return {true, false};
    case Path::F: return {false, true};
    default: return {true, true};
    }
}

void frmPHEntrywithRouting::FillItemCells(int row, const QString &code)
{
    setCell(row, "Route", Get_Route(code));
}

void frmPHEntrywithRouting::DescriptionLocked()
{
    gRouteDescriptionLocked = true;
}
