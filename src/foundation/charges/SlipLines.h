#pragma once
// What two saves on one posted slip line agree on: the lock each takes before it weighs the
// line, and what the line still holds. A return and a revoke of one medicine line take turns
// through these, so the second reads what the first left.
#include "platform/db/values/Quantity.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace db {
class Connection;
}

struct SlipItem {
    QString slip, item;
};

// Locks the admission's bill and stock-card rows of each slip and item, always in one order
// (the bills, then the stock card; in each, slip and item sorted), so that a second save of the same
// line waits for the first's commit and then reads what it wrote. Call it first in the
// transaction, before anything it weighs is read. SQLite's write transaction holds the whole
// file already. DbError reaches the caller.
void LockSlipLines(db::Connection &c, const QString &idNum, std::vector<SlipItem> lines);

// What a slip's item holds for the admission: issued (stock-card lines less revokes),
// returned under credit memos, and asked back by return requests still pending.
struct SlipHolding {
    db::Quantity issued, returned, requested;
    db::Quantity left() const { return issued - returned - requested; }
    bool takenBack() const { return returned > db::Quantity() || requested > db::Quantity(); }
};

// By slip and item ("slip\nitem", trimmed), for every item on the admission's `slips`.
// DbError reaches the caller.
QHash<QString, SlipHolding> SlipHoldings(db::Connection &c, const QString &idNum, const QStringList &slips);
inline QString SlipHoldingKey(const QString &slip, const QString &item)
{
    return slip.trimmed() + u'\n' + item.trimmed();
}
