/*
 * Builds, fills and colours the station's discharge patient grid and the page that holds it.
 * sheetListColumns gives one column table, which FillSheetList applies to the grid and later reads
 * cells back through. FillSheetList loads the station's patients with their dates formatted, then
 * stripes the rows and colours each one by whether it has a discharge date. sheetListPage connects
 * the grid's enter-cell signal to KeepLegendColour, so the selected row's text keeps its legend
 * colour, and hands the grid and refresh button back through its reference arguments.
 */
#include "records/SheetList.h"
#include "foundation/Globals.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/Widgets.h"
#include "records/DischargeSheetData.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QScopeGuard>

const ui::ColumnTable &sheetListColumns()
{
    // Built once, on the first call; each entry gives a column's name, caption, width and
    // alignment. Selector, AdmDate, RoomID and Status have width 0, yet PickPatient still reads
    // AdmDate from the grid through this table.
    static const ui::ColumnTable table{
        {"Selector", QString(), 0, {}},
        {"IDNum", QStringLiteral("IDNum"), 1000, Qt::AlignLeft},
        {"HospNum", QStringLiteral("HospNum"), 1000, Qt::AlignLeft},
        {"PatientName", QStringLiteral("PatientName"), 3000, Qt::AlignLeft},
        {"DcrDate", QStringLiteral("DcrDate"), 2150, Qt::AlignLeft},
        {"NoticeDate", QStringLiteral("NoticeDate"), 2150, Qt::AlignLeft},
        {"AdmDate", QStringLiteral("AdmDate"), 0, Qt::AlignLeft},
        {"RoomID", QStringLiteral("RoomID"), 0, Qt::AlignLeft},
        {"Status", QStringLiteral("Status"), 0, Qt::AlignLeft},
    };
    return table;
}

void FillSheetList(ui::FlexGrid &g)
{
    const ui::ColumnTable &columns = sheetListColumns();
    g.Clear();
    g.setRedraw(false);
    // The guard turns redraw back on however the function leaves, including when reading the list
    // throws inside fillList.
    const auto redraw = qScopeGuard([&g] { g.setRedraw(true); });
    columns.apply(g);
    // The colouring loops below start at row 1, so row 0 is never coloured.
    g.setRows(2);
    ui::fillList(g, columns, ListSheetPatients(gStationCode), {"DcrDate", "NoticeDate", "AdmDate"},
                 QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM"));
    for (int r = 1; r < g.Rows(); ++r) {
        // Odd rows take kOddRow and even rows kEvenRow, so row 1 is kOddRow, row 2 is kEvenRow and
        // row 3 is kOddRow again.
        const ui::OleColor back = r % 2 ? kOddRow : kEvenRow;
        // A row whose DcrDate is blank is still for discharge and takes kForDischarge; a row with
        // any date takes kDischarged.
        const ui::OleColor fore = columns.text(g, r, "DcrDate").trimmed().isEmpty() ? kForDischarge : kDischarged;
        // Column 0, the Selector, is never coloured.
        for (int c = 1; c < g.Cols(); ++c) {
            g.setCellBackColor(r, c, back);
            g.setCellForeColor(r, c, fore);
        }
    }
}

void KeepLegendColour(ui::FlexGrid &g)
{
    // Moving to column 1 makes the colour read below come from the entered row's first coloured
    // column.
    g.setCol(1);
    const ui::OleColor fore = g.CellForeColor(g.Row(), 1);
    // Only the two legend colours are copied to the selection; a row of any other colour leaves
    // the selection's text colour as it was.
    if (fore == kForDischarge || fore == kDischarged)
        g.setForeColorSel(fore);
}

QWidget *sheetListPage(QWidget *parent, ui::FlexGrid *&grid, QPushButton *&refresh)
{
    auto *page = new QWidget(parent);
    grid = new ui::FlexGrid(page);
    grid->setObjectName(QStringLiteral("mshFlexDcrList"));
    grid->setSelectionMode(ui::FlexGrid::Selection::ByRow);
    // The grid pointer is captured by value, so later changes to the `grid` out-parameter do not
    // affect this connection.
    QObject::connect(grid, &ui::FlexGrid::EnterCell, grid, [g = grid] { KeepLegendColour(*g); });
    refresh = ui::button(page, "cmdRefreshList", QStringLiteral("Refresh List"));
    // Each swatch is a fixed 16 by 16 label, painted with the legend colour's QColor name.
    const auto swatch = [page](ui::OleColor colour) {
        auto *l = new QLabel(page);
        l->setFixedSize(16, 16);
        l->setStyleSheet(QStringLiteral("background: %1;").arg(ui::toQColor(colour).name()));
        return l;
    };
    auto *legend = new QHBoxLayout;
    legend->addWidget(new QLabel(QStringLiteral("LEGEND:"), page));
    legend->addWidget(swatch(kForDischarge));
    legend->addWidget(new QLabel(QStringLiteral("For Discharge"), page));
    legend->addWidget(swatch(kDischarged));
    legend->addWidget(new QLabel(QStringLiteral("Discharged Patient(s)"), page));
    legend->addStretch();
    legend->addWidget(refresh);
    auto *l = new QVBoxLayout(page);
    l->addWidget(grid, 1);
    l->addLayout(legend);
    return page;
}
