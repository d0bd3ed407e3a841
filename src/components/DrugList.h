#pragma once
#include "components/Component.h"

#include <QDialog>
#include <QList>

class QLineEdit;
class QPushButton;
namespace ui {
class ColumnTable;
class FlexGrid;
} // namespace ui

namespace components {

struct DrugListItem {
    QString code;
    QString name;
};

// The active items of the item master whose name starts with `text` (letter case ignored;
// empty: every active item), by name. DbError when the read fails.
QList<DrugListItem> ReadDrugListItems(db::Connection &c, const QString &text);

// The drug pick list: items by name, the nurse picks one.
class clsListDrugs : public Component {
public:
    // Shows the list started with `text` and answers the picked item's code; "" when the
    // list was closed without a pick. `byEditor` is the callers' flag for a list shown
    // from a grid editor; it changes nothing here. A failing read reaches the caller.
    virtual QString ShowList(const QString &text, bool byEditor);
};

// The pick list's window.
class frmDrugList : public QDialog {
    Q_OBJECT
public:
    frmDrugList(db::Connection &c, const QString &text, QWidget *parent = nullptr);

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
    db::Connection &m_connection;
    QString m_picked;
};

const ui::ColumnTable &DrugListColumns();

} // namespace components
