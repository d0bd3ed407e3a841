/*
 * A modal picker for one nurse of the station. exec() empties both boxes, the two picked globals
 * and the grid, disables the grid and its frame, then runs the dialog. search() fills the grid
 * from the typed code or name. A double-click runs pick(), which copies the row's code and name
 * into the boxes and into gPickedEmployeeId and gPickedEmployeeName, then accepts. The grid stays
 * disabled until a search finds rows, and pick() ignores a disabled grid, so an empty or stale
 * grid yields no pick.
 */
#include "foundation/users/frmUser.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/users/UserRights.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Widgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmUser::frmUser(QWidget *parent) : ui::Dialog(parent)
{
    setObjectName(QStringLiteral("frmUser"));
    setWindowTitle(QStringLiteral("List Of Users"));
    txtEmployeeID = new QLineEdit(this);
    txtEmployeeID->setObjectName(QStringLiteral("txtEmployeeID"));
    txtEmployeeID->setMaxLength(50);
    txtEmployeeID->setPlaceholderText(QStringLiteral("Code or name"));
    txtEmployee = new QLineEdit(this);
    txtEmployee->setObjectName(QStringLiteral("txtEmployee"));
    txtEmployee->setReadOnly(true);
    txtEmployee->setFocusPolicy(Qt::NoFocus);
    cmdSearch = ui::button(this, "cmdSearch", QStringLiteral("&Search"));
    fmeUsers = new QGroupBox(QStringLiteral("Users"), this);
    fmeUsers->setObjectName(QStringLiteral("fmeUsers"));
    grdUsers = new ui::FlexGrid(fmeUsers);
    grdUsers->setObjectName(QStringLiteral("grdUsers"));
    grdUsers->setSelectionMode(ui::FlexGrid::Selection::ByRow);
    // The grid gets its columns here so it shows its headings before the first search; exec() lays
    // it out again on each showing.
    LayOutNurseUserGrid(*grdUsers);
    (new QVBoxLayout(fmeUsers))->addWidget(grdUsers);
    cmdClose = ui::button(this, "cmdClose", QStringLiteral("&Close"));
    setCancelButton(cmdClose);

    auto *top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("Employee ID/Name"), this), 0, 0);
    top->addWidget(txtEmployeeID, 0, 1);
    top->addWidget(cmdSearch, 0, 2);
    top->addWidget(new QLabel(QStringLiteral("Employee"), this), 1, 0);
    top->addWidget(txtEmployee, 1, 1, 1, 2);
    top->setColumnStretch(1, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(fmeUsers, 1);
    layout->addLayout(bottom);
    // The size is given in twips and converted to pixels for this widget.
    resize(ui::twipsToPixelsX(7700, this), ui::twipsToPixelsY(5200, this));

    ui::Keys &keys = ui::Keys::of(this);
    keys.setPreview(true);
    WireNurseSearchBox(txtEmployeeID, grdUsers, [this] { search(); });
    connect(cmdSearch, &QPushButton::clicked, this, &frmUser::search);
    connect(grdUsers, &ui::FlexGrid::DblClick, this, &frmUser::pick);
    // Close rejects without touching the globals, so they stay as exec() emptied them.
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

int frmUser::exec()
{
    txtEmployeeID->clear();
    txtEmployee->clear();
    // Cleared before the showing, so a caller reading them after Close or Esc finds "" rather than
    // the previous pick.
    gPickedEmployeeId.clear();
    gPickedEmployeeName.clear();
    // Laying the grid out again drops the rows left by the previous showing's search.
    LayOutNurseUserGrid(*grdUsers);
    grdUsers->setEnabled(false);
    fmeUsers->setEnabled(false);
    txtEmployeeID->setFocus();
    return ui::Dialog::exec();
}

void frmUser::search()
{
    bool found = false;
    try {
        // A failing search is reported and counts as not found, so the grid below ends up
        // disabled.
        found = FillNurseUserGrid(*grdUsers, txtEmployeeID->text());
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
    grdUsers->setEnabled(found);
    fmeUsers->setEnabled(found);
    if (found) {
        // Row 1 is the first row pick() accepts, since it treats rows below 1 as no row.
        grdUsers->setRow(1);
        grdUsers->setFocus();
    }
}

void frmUser::pick()
{
    const int row = grdUsers->Row();
    const ui::ColumnTable &cols = NurseUserColumns();
    // A disabled grid, a row below 1 or a row whose code is blank picks nothing. The code is
    // trimmed only for this test; the globals get the text as the grid holds it.
    if (!grdUsers->isEnabled() || row < 1 || cols.text(*grdUsers, row, "EmployeeCode").trimmed().isEmpty())
        return;
    txtEmployeeID->setText(cols.text(*grdUsers, row, "EmployeeCode"));
    txtEmployee->setText(cols.text(*grdUsers, row, "EmployeeName"));
    gPickedEmployeeId = cols.text(*grdUsers, row, "EmployeeCode");
    gPickedEmployeeName = cols.text(*grdUsers, row, "EmployeeName");
    accept();
}
