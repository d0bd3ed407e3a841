/*
 * Picks a home care plan of the current station and hands it to the sheet that opened the dialog.
 * fill() queries FindHomeCarePlans with the box's text and loads the grid. It enables the grid
 * only when rows came back, and that enabled state is what pick() checks before it reads a row.
 * exec() fills once on opening, and Enter in the box refills. pick() reads the chosen row through
 * the shared column table and passes every plan field except Status to the sheet's setHomeCarePlan
 * before accepting.
 */
#include "foundation/search/frmSearchHCP.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/search/HomeCarePlanTarget.h"
#include "foundation/search/SearchData.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

const ui::ColumnTable &frmSearchHCP::columns()
{
    // The zero-width columns carry the plan texts the sheet needs, so pick() can read them from
    // the chosen row by name. Only Description and Status have meaningful widths.
    static const ui::ColumnTable columns = {
        {"Selector", QString(), 80, {}},
        {"Code", QStringLiteral("Code"), 0, Qt::AlignLeft},
        {"Description", QStringLiteral("Description"), 5200, Qt::AlignLeft},
        {"Status", QStringLiteral("Status"), 3000, Qt::AlignLeft},
        {"ActivityLevel", QString(), 0, Qt::AlignLeft},
        {"DietInstruction", QString(), 0, Qt::AlignLeft},
        {"Treatment", QString(), 0, Qt::AlignLeft},
        {"WhatToObserve", QString(), 0, Qt::AlignLeft},
        {"Consideration", QString(), 0, Qt::AlignLeft},
    };
    return columns;
}

frmSearchHCP::frmSearchHCP(HomeCarePlanTarget &sheet, QWidget *parent) : ui::Dialog(parent), m_sheet(sheet)
{
    setObjectName(QStringLiteral("frmSearchHCP"));
    setWindowTitle(QStringLiteral("Search Home Care Plan"));
    txtSearchStr = ui::textBox(this, "txtSearchStr", 200);
    grdDispWindow = new ui::FlexGrid(this);
    grdDispWindow->setObjectName(QStringLiteral("grdDispWindow"));
    grdDispWindow->setSelectionMode(ui::FlexGrid::Selection::ByRow);
    lblHint = new QLabel(QStringLiteral("Double-Click on Table to Select, Cancel to abort"), this);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    cmdCancel = ui::button(this, "cmdCancel", QStringLiteral("&Cancel"));
    setCancelButton(cmdCancel);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(lblHint, 1);
    bottom->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(txtSearchStr);
    layout->addWidget(grdDispWindow, 1);
    layout->addLayout(bottom);
    resize(ui::twipsToPixelsX(8900, this), ui::twipsToPixelsY(5000, this));

    // Enter in the box searches again; one that finds nothing says so, the text selected
    ui::Keys::of(txtSearchStr).onKeyPress([this](int &ascii) {
        if (ascii != ui::KeyCode::Return)
            return;
        // Clearing the key keeps Enter from also reaching the box or the dialog.
        ascii = 0;
        // When the read failed, the error notice has already spoken, so no "not found" message is
        // added.
        if (!fill())
            return;
        // The grid is enabled only when fill() found rows.
        if (grdDispWindow->isEnabled()) {
            grdDispWindow->setFocus();
            return;
        }
        ui::Notify(QStringLiteral("No home care plan starts with \"%1\".").arg(txtSearchStr->text().trimmed()));
        txtSearchStr->setFocus();
        txtSearchStr->selectAll();
    });
    // Enter on a line picks it, as a double-click does
    ui::Keys::of(grdDispWindow).onKeyDown([this](int &key, int) {
        if (key == ui::KeyCode::Return) {
            key = 0;
            pick();
        }
    });
    connect(grdDispWindow, &ui::FlexGrid::DblClick, this, &frmSearchHCP::pick);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

int frmSearchHCP::exec()
{
    // The first fill uses whatever text the sheet wrote into the box. Its false result is ignored
    // because the notice has already been shown.
    fill();
    return ui::Dialog::exec();
}

bool frmSearchHCP::fill()
{
    grdDispWindow->Clear();
    // The grid is reset to two rows and the column layout is reapplied before the data arrives.
    // Headings::Keep keeps the column table's headings instead of the query's field names.
    grdDispWindow->setRows(2);
    columns().apply(*grdDispWindow);
    bool found = false;
    try {
        const db::Recordset rs = FindHomeCarePlans(gStationCode, txtSearchStr->text());
        grdDispWindow->setDataSource(rs, ui::FlexGrid::Headings::Keep);
        found = !rs.isEmpty();
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        // A failed read leaves the list disabled, so neither Enter nor a double-click can pick a
        // stale row.
        grdDispWindow->setEnabled(false);
        return false;
    }
    grdDispWindow->setEnabled(found);
    return true;
}

void frmSearchHCP::pick()
{
    const int row = grdDispWindow->Row();
    // Row 0 is the heading row, and a disabled grid means there is nothing to pick.
    if (!grdDispWindow->isEnabled() || row < 1)
        return;
    const ui::ColumnTable &c = columns();
    const ui::FlexGrid &g = *grdDispWindow;
    // The order of the fields follows the HomeCarePlan struct, from code to consideration, and
    // Status is left out.
    m_sheet.setHomeCarePlan({c.text(g, row, "Code"), c.text(g, row, "Description"), c.text(g, row, "ActivityLevel"),
                             c.text(g, row, "DietInstruction"), c.text(g, row, "Treatment"), c.text(g, row, "WhatToObserve"),
                             c.text(g, row, "Consideration")});
    accept();
}
