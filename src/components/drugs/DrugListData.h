#pragma once
// The reads behind the drug pick lists (DrugList.h), apart from their window.
#include <QList>
#include <QString>

namespace db {
class Connection;
}

namespace components {

struct DrugListItem {
    QString code;
    QString name;
    QString generic; // the generic list only
};

// The active items of the item master whose name starts with `text` (letter case ignored;
// empty: every active item), by name. `scope` narrows them: "20" medicines, "21" supplies,
// another text the items stocked at that location, "" every item. DbError when the read fails.
QList<DrugListItem> ReadDrugListItems(db::Connection &c, const QString &text, const QString &scope = {});
// The active items of `scope` (see ReadDrugListItems) by generic: those of the generics whose
// name starts with `text`, and the items without a generic whose own name does (their generic
// ""), by generic (or item) name, then item name. DbError when the read fails.
QList<DrugListItem> ReadGenericListItems(db::Connection &c, const QString &text, const QString &scope = {});

} // namespace components
