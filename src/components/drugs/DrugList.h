#pragma once
#include "components/Component.h"
#include "components/drugs/DrugListData.h"

#include <QDialog>
#include <QLineEdit>
#include <QList>

class QPushButton;
namespace ui {
class ColumnTable;
class FlexGrid;
} // namespace ui

namespace components {

// The drug pick list: items by name, the nurse picks one.
class clsListDrugs : public Component {
public:
    // Shows the list started with `text` and answers the picked item's code; "" when the
    // list was closed without a pick. `byEditor` is the callers' flag for a list shown
    // from a grid editor; it changes nothing here. A failing read reaches the caller.
    virtual QString ShowList(const QString &text, bool byEditor) { return ShowList(text, byEditor, QString()); }
    // The same for the items of `scope` (see ReadDrugListItems).
    QString ShowList(const QString &text, bool byEditor, const QString &scope);
    // The grid editors pass their text box: the list starts with the letters it holds.
    QString ShowList(const QLineEdit *box, bool byEditor, const QString &scope = {})
    {
        return ShowList(box ? box->text() : QString(), byEditor, scope);
    }

protected:
    virtual QString show(const QString &text, const QString &scope);
};

// Ilsabek.clsListGeneric: the pick list by generic name, the items without a generic by
// their own; answers the chosen item's code.
class clsListGeneric : public clsListDrugs {
protected:
    QString show(const QString &text, const QString &scope) override;
};

// The pick list's window.
class frmDrugList : public QDialog {
    Q_OBJECT
public:
    // The items of `scope`; `byGeneric`: by generic name (ReadGenericListItems).
    frmDrugList(db::Connection &c, const QString &text, QWidget *parent = nullptr, const QString &scope = {},
                bool byGeneric = false);

    QLineEdit *txtSearch;
    ui::FlexGrid *grdItems;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

    // The picked code after exec(); "" when cancelled.
    const QString &pickedCode() const { return m_picked; }
    // Lists the items for the search box's text (DbError reaches the caller).
    void Search();

private:
    void pick();
    const ui::ColumnTable &columns() const;
    db::Connection &m_connection;
    QString m_scope;
    bool m_byGeneric = false;
    QString m_picked;
};

// The pick lists' one look: what stands above the grid (may be null), the grid, then OK and
// Cancel at the bottom right.
void layOutPickList(QDialog &d, QWidget *above, ui::FlexGrid *grid, QPushButton *ok, QPushButton *cancel);

const ui::ColumnTable &DrugListColumns();
const ui::ColumnTable &GenericListColumns();

} // namespace components
