#pragma once
#include "components/Component.h"
#include "platform/db/Money.h"
#include "platform/db/Quantity.h"

#include <QString>
#include <QVariant>

namespace components {

// The item classes the entry windows pass instead of a location.
inline constexpr const char *kMedicineClass = "20"; // the pharmacy's stock
inline constexpr const char *kSupplyClass = "21";   // central supply's stock

struct DrugInvent {
    db::Money SellingPriceIn;   // the price for this search (the room class's when priced by admission)
    db::Money SellingPriceOut;  // the out-patient price (the list price when the item has none)
    db::Quantity StockOnHand;   // at the searched location; of all the generic's items after a generic search
    db::Money averagecost;
};

class DrugItem;

class DrugGeneric {
public:
    // True when `text` is a generic's code: it becomes the loaded generic, and the item's
    // DrugName and Invent.StockOnHand describe it (its name, the stock of all its items at
    // the pharmacy). False leaves everything as it was. DbError reaches the caller.
    bool Search(const QString &text);

    QString GenericName;
    QString ClassificationName;

private:
    friend class DrugItem;
    DrugItem *m_item = nullptr;
};

// The item the last successful search loaded.
class DrugItem {
public:
    DrugItem() { Generic.m_item = this; }
    DrugItem(const DrugItem &) = delete;
    DrugItem &operator=(const DrugItem &) = delete;

    // True when the item `code` exists (compared trimmed) and is now the loaded item.
    // `classOrLocation`: "20" medicines at the pharmacy, "21" supplies at central supply, or
    // a stock location id (any item, that location's stock). With an admission number the
    // price is the one of the admission room's rate class (the list price when the class has
    // none). A failed search leaves the earlier item loaded. DbError reaches the caller.
    bool SearchDrug(const QString &code, const QString &classOrLocation, const QVariant &omitted = {},
                    const QString &admission = {});
    // The same search by the code alone, for any item class: the stock is the one of the
    // item's own store (central supply for a supply, else the pharmacy), the price its list price.
    bool SearchDrug(const QString &code);

    bool Status = false; // inactive; a Null mark reads False
    QString DrugCode;
    QString DrugName;
    QString Description;
    DrugInvent Invent;
    DrugGeneric Generic;

    // Posts one stock-card line, arguments in the callers' order (omitted ones empty): 1
    // hospital number, 2 admission, 3 item, 4 "MM/dd/yyyy hh:mm:ss AP", 5 slip number, 6
    // quantity, 8 amount, 9 user, 10 dosage, 12 location, 14 room, 16 revenue, 19 return mark
    // ("D" for a revoke). The location's stock changes by the quantity (a negative one puts
    // stock back). With `LimitToOnHand` a taking only passes while enough is on hand, decided
    // in one conditional update, so two workstations cannot both take the last units.
    // Runs inside the caller's transaction on the component's connection and never opens one
    // of its own; DbError (naming the item when the stock is short) reaches the caller, and
    // this line then wrote nothing.
    void AppendStockCard(const QVariant &hospNum, const QVariant &idNum, const QVariant &itemId,
                         const QVariant &dateTime, const QVariant &refNum, const QVariant &quantity,
                         const QVariant &a7 = {}, const QVariant &amount = {}, const QVariant &userId = {},
                         const QVariant &dosageId = {}, const QVariant &a11 = {}, const QVariant &locationId = {},
                         const QVariant &a13 = {}, const QVariant &room = {}, const QVariant &a15 = {},
                         const QVariant &revenue = {}, const QVariant &a17 = {}, const QVariant &a18 = {},
                         const QVariant &returnMark = {}, const QVariant &a20 = {}, const QVariant &a21 = {},
                         const QVariant &a22 = {}, const QVariant &a23 = {}, const QVariant &a24 = {},
                         const QVariant &a25 = {}, const QVariant &a26 = {});

    // gAllowZeroOnHand, handed over at start-up.
    bool LimitToOnHand = true;

private:
    friend class clsDrug;
    friend class DrugGeneric;
    db::Connection &conn() const;
    db::Connection *m_connection = nullptr;
};

// Vantrope.clsDrug: item look-ups and stock-card postings, reached through Drug().
class clsDrug : public Component {
public:
    bool InitConnection(db::Connection &connection, const QString &serverName) override
    {
        m_item.m_connection = &connection;
        return Component::InitConnection(connection, serverName);
    }
    DrugItem &Drug() { return m_item; }

private:
    DrugItem m_item;
};

// The stock location an item class stands for: the first pharmacy ('P') location for "20",
// the first central supply ('C') one for "21"; any other text is a location id already.
QString StockLocationOf(db::Connection &c, const QString &classOrLocation);

} // namespace components
