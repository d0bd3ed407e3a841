/*
 * Pick lists of items or of generics. clsListDrugs and clsListGeneric open a frmDrugList on their
 * connection and search once for the starting text. They then block in exec and return whatever
 * code was picked. The dialog fills its grid from ReadDrugListItems or ReadGenericListItems, with
 * row 0 as the heading. Enter in the search box searches again and Down moves to the grid. Enter,
 * a double click or OK picks the current row's code. The column table chosen by m_byGeneric drives
 * both filling the grid and reading it back.
 */
#include "components/drugs/DrugList.h"
#include "components/drugs/Drug.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/Keys.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace components {

// The unnamed flag is ignored, and a missing connection throws before any dialog opens.
QString clsListDrugs::ShowList(const QString &text, bool, const QString &scope)
{
    if (!m_connection)
        throw db::DbError(db::DbError::General, QStringLiteral("The drug list has no connection."));
    return show(text, scope);
}

QString clsListDrugs::show(const QString &text, const QString &scope)
{
    // The dialog has no parent and lives on the stack; exec returns once pick accepts or Cancel
    // rejects.
    frmDrugList list(*m_connection, text, nullptr, scope);
    list.Search();
    list.exec();
    return list.pickedCode();
}

QString clsListGeneric::show(const QString &text, const QString &scope)
{
    frmDrugList list(*m_connection, text, nullptr, scope, true);
    list.Search();
    list.exec();
    return list.pickedCode();
}

// The grid gets stretch 1 so it takes any extra height, and the leading stretch pushes the buttons
// to the right; the outer layout is installed on the dialog.
void layOutPickList(QDialog &d, QWidget *above, ui::FlexGrid *grid, QPushButton *ok, QPushButton *cancel)
{
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *box = new QVBoxLayout(&d);
    if (above)
        box->addWidget(above);
    box->addWidget(grid, 1);
    box->addLayout(buttons);
}

const ui::ColumnTable &DrugListColumns()
{
    // Built once, on the first call, and shared by every list after that.
    static const ui::ColumnTable columns = {
        {"Selector", QString(), 1, {}},
        {"ItemName", QStringLiteral("Item Name"), 5040, Qt::AlignLeft},
        {"ItemID", QStringLiteral("Code"), 1440, Qt::AlignLeft},
    };
    return columns;
}

const ui::ColumnTable &GenericListColumns()
{
    static const ui::ColumnTable columns = {
        {"Selector", QString(), 1, {}},
        {"GenericName", QStringLiteral("Generic Name"), 3600, Qt::AlignLeft},
        {"ItemName", QStringLiteral("Item Name"), 4200, Qt::AlignLeft},
        {"ItemID", QStringLiteral("Code"), 1440, Qt::AlignLeft},
    };
    return columns;
}

const ui::ColumnTable &frmDrugList::columns() const
{
    return m_byGeneric ? GenericListColumns() : DrugListColumns();
}

frmDrugList::frmDrugList(db::Connection &c, const QString &text, QWidget *parent, const QString &scope, bool byGeneric)
    : QDialog(parent), m_connection(c), m_scope(scope), m_byGeneric(byGeneric)
{
    setObjectName(QStringLiteral("frmDrugList"));
    setWindowTitle(byGeneric ? QStringLiteral("Generic Names") : QStringLiteral("Items"));
    txtSearch = new QLineEdit(text, this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    grdItems = new ui::FlexGrid(this);
    grdItems->setObjectName(QStringLiteral("grdItems"));
    grdItems->setSelectionMode(ui::FlexGrid::Selection::ByRow);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    layOutPickList(*this, txtSearch, grdItems, cmdOK, cmdCancel);
    resize(byGeneric ? 760 : 520, 420);

    // Setting key to 0 marks the keystroke as handled here.
    ui::Keys::of(txtSearch).onKeyDown([this](int &key, int) {
        if (key == ui::KeyCode::Return) {
            key = 0;
            Search();
        } else if (key == ui::KeyCode::Down) {
            key = 0;
            grdItems->setFocus();
        }
    });
    ui::Keys::of(grdItems).onKeyDown([this](int &key, int) {
        if (key == ui::KeyCode::Return) {
            key = 0;
            pick();
        }
    });
    connect(grdItems, &ui::FlexGrid::DblClick, this, &frmDrugList::pick);
    connect(cmdOK, &QPushButton::clicked, this, &frmDrugList::pick);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmDrugList::Search()
{
    const ui::ColumnTable &cols = columns();
    const QList<DrugListItem> items = m_byGeneric ? ReadGenericListItems(m_connection, txtSearch->text(), m_scope)
                                                  : ReadDrugListItems(m_connection, txtSearch->text(), m_scope);
    // an empty result leaves no row of the last search behind for OK to pick
    grdItems->Clear();
    cols.apply(*grdItems);
    // One heading row plus one per item, at least 2 in all: 0 items gives 2 rows with a blank row
    // 1, and 3 items give 4 rows.
    grdItems->setRows(std::max<int>(2, int(items.size()) + 1));
    for (int i = 0; i < items.size(); ++i) {
        cols.setText(*grdItems, i + 1, "ItemName", items[i].name);
        cols.setText(*grdItems, i + 1, "ItemID", items[i].code);
        if (m_byGeneric)
            cols.setText(*grdItems, i + 1, "GenericName", items[i].generic);
    }
    // The first data row starts selected, so Enter or OK picks the top result.
    grdItems->setRow(1);
}

void frmDrugList::pick()
{
    // The code is read through the same column table that filled the grid, so it matches whichever
    // list is shown.
    const QString code = columns().text(*grdItems, grdItems->Row(), "ItemID").trimmed();
    if (code.isEmpty())
        return; // a blank row picks nothing; the list stays open
    m_picked = code;
    accept();
}

} // namespace components
