#pragma once
#include "platform/db/values/Quantity.h"

#include <QList>
#include <QString>

namespace db { class Connection; }

namespace components {

// What of an item the admission still holds from one charge slip.
struct IssuedItem {
    QString chargeSlip;
    QString code;
    QString name;
    db::Quantity quantity; // issued on the slip, revoked issues taken off
};

// The admission's issued medicines (`supplies` false) or supplies, by charge slip and item
// name; `chargeSlip` not empty keeps to that slip. DbError when the read fails.
QList<IssuedItem> ReadIssuedItems(db::Connection &c, const QString &idNum, bool supplies, const QString &chargeSlip = {});

} // namespace components
