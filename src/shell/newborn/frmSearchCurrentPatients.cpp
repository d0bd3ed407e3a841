/*
 * Picks a mother from the current patients for the newborn entry. A load runs on each change of
 * the search text, on Enter and on "&Search". Each load clears the ward list's current patient,
 * rebuilds the grid and pages it from ListCurrentPatients. exec() resets the result, lays the grid
 * out at its designed widths, and starts one load with the stored key before the dialog shows. A
 * double-click on a filled row hands that row to frmNewBornEntry and accepts.
 */
#include "shell/newborn/frmSearchCurrentPatients.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/settings/Parameters.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Widgets.h"
#include "shell/frmSearch.h"
#include "shell/newborn/NewBornData.h"
#include "shell/newborn/frmNewBornEntry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

const ui::ColumnTable &frmSearchCurrentPatients::columns()
{
    // The procedure's six columns in place; its middle and last name stay out of sight.
    static const ui::ColumnTable columns = {
        {"Selector", QStringLiteral("  "), 1, {}},
        {"HospNum", QStringLiteral("Hospital #"), 960, Qt::AlignLeft},
        {"IDNum", QStringLiteral("Admission #"), 960, Qt::AlignLeft},
        {"PatientName", QStringLiteral(" Patient Name                    "), 3840, Qt::AlignLeft},
        {"AdmDate", QStringLiteral("Admission Date     "), 2160, Qt::AlignLeft},
        {"MiddleName", QStringLiteral("Discharged Date    "), 0, Qt::AlignLeft},
        {"LastName", QStringLiteral("Billing Date       "), 0, Qt::AlignLeft},
    };
    return columns;
}

frmSearchCurrentPatients::frmSearchCurrentPatients()
{
    setObjectName(QStringLiteral("frmSearchCurrentPatients"));
    setWindowTitle(QStringLiteral("Search Mother"));
    lblTitle = new QLabel(QStringLiteral("Search Mother"), this);
    QFont big = lblTitle->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    lblTitle->setFont(big);
    txtSearch = ui::textBox(this, "txtSearch_0", 60);
    Command1 = ui::button(this, "Command1", QStringLiteral("&Search"));
    MSHFlexList = new ui::FlexGrid(this);
    MSHFlexList->setObjectName(QStringLiteral("MSHFlexList"));
    MSHFlexList->setSelectionMode(ui::FlexGrid::Selection::ByRow);

    auto *search = new QHBoxLayout;
    search->addWidget(ui::label(QStringLiteral("Enter Lastname :"), txtSearch));
    search->addWidget(txtSearch, 1);
    search->addWidget(Command1);
    auto *all = new QVBoxLayout(this);
    all->addWidget(lblTitle);
    all->addLayout(search);
    all->addWidget(MSHFlexList, 1);
    resize(720, 420);

    connect(txtSearch, &QLineEdit::textChanged, this, &frmSearchCurrentPatients::LoadList);
    ui::Keys::of(txtSearch).onKeyDown([this](int &key, int) {
        if (key == ui::KeyCode::Return) {
            key = 0;
            LoadList();
        }
    });
    connect(Command1, &QPushButton::clicked, this, &frmSearchCurrentPatients::LoadList);
    connect(MSHFlexList, &ui::FlexGrid::DblClick, this, &frmSearchCurrentPatients::pick);
}

void frmSearchCurrentPatients::layOutGrid(bool opening)
{
    ui::FlexGrid &g = *MSHFlexList;
    // Two rows leave the header and one empty row, which pick() refuses because its "IDNum" is
    // blank.
    g.Clear();
    g.setRows(2);
    g.setCols(columns().count());
    columns().apply(g);
    if (opening) // the designed widths, until the first load narrows the name column
        for (int c = 0; c < columns().count(); ++c)
            g.setColWidth(c, std::array{1, 960, 960, 3340, 2160, 2160, 2160, 1, 1}[size_t(c)]);
}

int frmSearchCurrentPatients::exec()
{
    gListRow = 0;
    strName.clear();
    layOutGrid(true);
    // The grid stays disabled until a load enables it.
    MSHFlexList->setEnabled(false);
    if (txtSearch->text() == m_searchKey)
        LoadList(); // the same text fires no change
    else
        txtSearch->setText(m_searchKey);
    return ui::Dialog::exec();
}

void frmSearchCurrentPatients::LoadList()
{
    // With the search window loaded, that window forgets its own current patient; otherwise the
    // two globals are cleared directly.
    if (frmSearch::isLoaded())
        frmSearch::instance().forgetCurrentPatient();
    else
        gCurrentHospNum.clear(), gCurrentIdNum.clear();
    // A new load drops any earlier pick, so strName is non-empty only after pick().
    strName.clear();
    MSHFlexList->setEnabled(true);
    layOutGrid(false);
    try {
        // Each page calls ListCurrentPatients with a row limit, the rows to skip, and the text as
        // it stood when this load started.
        m_list.show(*MSHFlexList, [text = txtSearch->text()](int maxRows, int skipRows) { return ListCurrentPatients(text, maxRows, skipRows); });
        // The columns are applied again after the load, so the filled grid shows the widths from
        // columns().
        columns().apply(*MSHFlexList);
    } catch (const std::exception &e) {
        // layOutGrid has already cleared the grid, so a failure leaves it empty.
        ShowErrorNotice(e);
    }
}

void frmSearchCurrentPatients::pick()
{
    const ui::FlexGrid &g = *MSHFlexList;
    const int row = g.Row();
    const ui::ColumnTable &cols = columns();
    // Row 0 is the header. A row past the end, or one with a blank "IDNum" such as the empty row
    // of an empty list, is ignored and the dialog stays open.
    if (row < 1 || row >= g.Rows() || cols.text(g, row, "IDNum").trimmed().isEmpty())
        return; // no patient on this row
    strName = cols.text(g, row, "PatientName");
    frmNewBornEntry &entry = frmNewBornEntry::instance();
    entry.txtMother->setText(strName);
    entry.txtMotherIDnum->setText(cols.text(g, row, "IDNum"));
    // With the mother-name parameter on, the baby takes the last and middle names from the hidden
    // columns; otherwise only the last-name box is filled, from the "MiddleName" column.
    if (gParameters().GetMotherName()) {
        entry.txtLName->setText(cols.text(g, row, "LastName"));
        entry.txtMName->setText(cols.text(g, row, "MiddleName"));
    } else {
        entry.txtLName->setText(cols.text(g, row, "MiddleName"));
    }
    // accept() ends exec() with strName already set.
    accept();
}
