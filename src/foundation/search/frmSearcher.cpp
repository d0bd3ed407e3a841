/*
 * Shows a pick list for a search template. Callers set the caption, criteria, template and
 * hospital number, then call exec(). RunSearch runs the template through RunSearchTemplate and
 * shows the query's own first two field names as headings. It renames those fields so the column
 * table can read Description and Code. Select is enabled only when rows came back, and pick()
 * copies the current row's code and description and sets Valid. RowColChange keeps the search box
 * showing the current row's description, and typed characters are upper-cased.
 */
#include "foundation/search/frmSearcher.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/search/SearchData.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Widgets.h"

#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Every query given to the dialog returns the description first and the code second, by names
// of its own: the columns take the two by the names they read them by, and show the query's.
db::Recordset descriptionAndCode(const db::Recordset &rs)
{
    // Only the first two fields are renamed. For kVesselSearch, vesselname and vesselcode become
    // Description and Code, and any further fields keep their names.
    QStringList names = rs.fieldNames();
    const QString own[] = {QStringLiteral("Description"), QStringLiteral("Code")};
    for (qsizetype f = 0; f < 2 && f < names.size(); ++f)
        names[f] = own[f];
    return db::Recordset(names, rs.rows());
}
} // namespace

const ui::ColumnTable &frmSearcher::columns()
{
    static const ui::ColumnTable columns = {
        {"Selector", QString(), 200, {}},
        {"Description", QString(), 4150, Qt::AlignLeft},
        {"Code", QString(), 2000, Qt::AlignLeft},
    };
    return columns;
}

frmSearcher::frmSearcher()
{
    setObjectName(QStringLiteral("frmSearcher"));
    lblSTitle = new QLabel(this);
    lblSTitle->setObjectName(QStringLiteral("lblSTitle"));
    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont big = lblTitle->font();
    big.setBold(true);
    // The title is drawn 1.4 times the default size and in bold.
    big.setPointSizeF(big.pointSizeF() * 1.4);
    lblTitle->setFont(big);
    lblHospital = new QLabel(this);
    lblHospital->setObjectName(QStringLiteral("lblHospital"));
    txtSearchStr = ui::textBox(this, "txtSearchStr", 100);
    fraRecords = new QGroupBox(QStringLiteral("Records List"), this);
    fraRecords->setObjectName(QStringLiteral("fraRecords"));
    grdDispWindow = new ui::FlexGrid(fraRecords);
    grdDispWindow->setObjectName(QStringLiteral("grdDispWindow"));
    grdDispWindow->setSelectionMode(ui::FlexGrid::Selection::ByRow);
    (new QVBoxLayout(fraRecords))->addWidget(grdDispWindow);
    cmdSelect = ui::button(this, "cmdSelect", QStringLiteral("SELECT"));
    cmdCancel = ui::button(this, "cmdCancel", QStringLiteral("CANCEL"));
    setCancelButton(cmdCancel);

    auto *heading = new QHBoxLayout;
    heading->addWidget(lblTitle, 1);
    heading->addWidget(lblHospital);
    auto *search = new QHBoxLayout;
    search->addWidget(lblSTitle);
    search->addWidget(txtSearchStr, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addLayout(search);
    layout->addWidget(fraRecords, 1);
    layout->addLayout(buttons);
    setTabOrder(txtSearchStr, grdDispWindow);
    setTabOrder(grdDispWindow, cmdSelect);
    setTabOrder(cmdSelect, cmdCancel);
    resize(ui::twipsToPixelsX(7000, this), ui::twipsToPixelsY(6000, this));

    // The form sees every key first: Enter moves on as Tab, and what is typed is upper case.
    ui::Keys &keys = ui::Keys::of(this);
    // Preview lets the form's handlers see keys before the focused widget does.
    keys.setPreview(true);
    keys.setEnterAsTab(true);
    // Each typed character is replaced by its upper-case form.
    keys.onKeyPress([](int &ascii) { ascii = QChar(ascii).toUpper().unicode(); });
    ui::Keys::of(txtSearchStr).onKeyDown([this](int &key, int) {
        if (key == ui::KeyCode::Return) {
            // Enter reruns the search with the box's current text.
            RunSearch(txtSearchStr->text());
        } else if (key == ui::KeyCode::Down) {
            // Down moves to the grid's top visible row, and the key is consumed so the box does
            // not handle it too.
            key = 0;
            grdDispWindow->setRow(grdDispWindow->TopRow());
            grdDispWindow->setFocus();
        }
    });
    ui::Keys::of(grdDispWindow).onKeyDown([this](int &key, int) {
        if (key == ui::KeyCode::Return) {
            key = 0;
            // Select is enabled only after a search with rows, so Enter on an empty or failed list
            // does nothing.
            if (cmdSelect->isEnabled())
                pick();
        }
    });
    connect(grdDispWindow, &ui::FlexGrid::DblClick, this, [this] {
        if (cmdSelect->isEnabled())
            pick();
    });
    connect(grdDispWindow, &ui::FlexGrid::RowColChange, this, [this] {
        // Moving through the list mirrors the current row's description into the box, overwriting
        // what was typed.
        txtSearchStr->setText(columns().text(*grdDispWindow, grdDispWindow->Row(), "Description"));
    });
    connect(cmdSelect, &QPushButton::clicked, this, &frmSearcher::pick);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    txtSearchStr->installEventFilter(this);
}

bool frmSearcher::eventFilter(QObject *o, QEvent *e)
{
    // The whole text is selected whenever the box takes the focus, by mouse too.
    if (o == txtSearchStr && e->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txtSearchStr, [box = txtSearchStr] { box->selectAll(); });
    // The select-all runs on a zero-delay timer so it happens after the focus change and any mouse
    // press that caused it. The event still goes on to the base filter.
    return ui::Dialog::eventFilter(o, e);
}

int frmSearcher::exec()
{
    // Cleared first, so closing with Cancel or the window button reports no pick.
    m_valid = false;
    RunSearch(m_criteria);
    lblHospital->setText(m_hospNum);
    setWindowTitle(m_caption);
    lblSTitle->setText(m_caption);
    lblTitle->setText(m_caption);
    txtSearchStr->setFocus();
    return ui::Dialog::exec();
}

void frmSearcher::RunSearch(const QString &text)
{
    grdDispWindow->Clear();
    grdDispWindow->setRows(2);
    columns().apply(*grdDispWindow);
    bool found = false;
    try {
        const db::Recordset rs = RunSearchTemplate(m_query, text);
        // Before the renamed data is loaded, row 0 takes the query's own field names, for example
        // "vesselname" and "vesselcode". Headings::Keep preserves them.
        for (int c = 1; c <= 2 && c <= rs.fieldCount(); ++c)
            grdDispWindow->setTextMatrix(0, c, rs.fieldNames().at(c - 1));
        grdDispWindow->setDataSource(descriptionAndCode(rs), ui::FlexGrid::Headings::Keep);
        found = !rs.isEmpty();
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
    // The heading row is made bold even after a failed query.
    for (int c = 1; c < grdDispWindow->Cols(); ++c)
        grdDispWindow->setCellFontBold(0, c, true);
    cmdSelect->setEnabled(found);
    grdDispWindow->setCol(1);
    // On a hit, row 1 becomes current and the box shows its description. With no rows or an error,
    // the typed text is put back.
    if (found) {
        grdDispWindow->setRow(1);
        txtSearchStr->setText(columns().text(*grdDispWindow, 1, "Description"));
    } else {
        txtSearchStr->setText(text);
    }
    txtSearchStr->selectAll();
}

void frmSearcher::pick()
{
    const int row = grdDispWindow->Row();
    // The code and description are read by column name from whatever row is current.
    m_code = columns().text(*grdDispWindow, row, "Code");
    m_description = columns().text(*grdDispWindow, row, "Description");
    m_valid = true;
    accept();
}
