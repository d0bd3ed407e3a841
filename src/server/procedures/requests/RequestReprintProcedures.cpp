/*
 * Serves the request form's reprint from the nurse communication rows of one admission and
 * revenue. requestsByRevenue reads the rows in one pass and groups them by request time and
 * requesting nurse into saves. Each save keeps a display name, a key and a count of unrevoked
 * items; the key is its lowest request number, revoked rows included. In item mode the pass also
 * collects each save's unrevoked items. It then returns either the saves newest first or the items
 * of the save whose key was sent, and lowerNumber orders request numbers both for the key and for
 * those items.
 */
#include "server/procedures/requests/RequestReprintProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"
#include "platform/db/values/Quantity.h"
#include "server/Rows.h"

#include <algorithm>
#include <map>

namespace server {

namespace {

// Request numbers are digits, but older rows may hold others: digits compare as numbers,
// and before any text.
bool lowerNumber(const QString &a, const QString &b)
{
    // Example: "9" sorts before "10" as numbers, "10" before "A1" because digits come first, and
    // "A1" before "B" as text.
    bool aDigits = false, bDigits = false;
    const qint64 x = a.toLongLong(&aDigits), y = b.toLongLong(&bDigits);
    if (aDigits && bDigits)
        return x < y;
    if (aDigits != bDigits)
        return aDigits;
    return a < b;
}

// Totals of one save, filled in while the rows are read.
struct Save {
    QDateTime requested;
    QString nurse;
    QString key; // its lowest request number
    // Counts unrevoked rows only; zero means every row of the save was revoked.
    int items = 0;
};

struct ReprintItem {
    QString requestNum, code, description, frequency, quantity, remarks;
};

db::Recordset requestsByRevenue(db::Connection &c, const QVariantList &a)
{
    // Arguments: revenue 0, admission 1, mode 2, transaction key 3.
    const QString revenue = trimmedArg(a, 0), idNum = trimmedArg(a, 1), key = trimmedArg(a, 3);
    // Any mode other than "1" gives the item list; "0" and an empty mode behave alike.
    const bool perSave = trimmedArg(a, 2) == QLatin1String("1");
    db::Recordset rs = c.Query(
        QStringLiteral("SELECT R.RequestNum, R.RequestDate, ISNULL(R.RequestBy, '') AS RequestBy, R.ItemID, R.ItemDescription, "
                       "R.Frequency, R.Quantity, R.Remarks, ISNULL(R.RecordStatus, '') AS RecordStatus, "
                       "ISNULL(U.LastName || ', ' || U.FirstName || ' ' || ISNULL(U.MiddleName, ''), '') AS NurseName "
                       "FROM STATION.tbNurseCommunicationFile R "
                       "LEFT JOIN STATION.tbNurseUsers U ON U.EmployeeID = R.RequestBy "
                       "WHERE R.IDNum = ? AND R.RevenueID = ?"),
        {idNum, revenue});

    // one save per request time and nurse; its key is its lowest request number, revoked ones
    // counted, so that a list keeps a save whose first item another station revokes
    using SaveId = std::pair<QDateTime, QString>;
    // Ordered by request time, then nurse id, so walking the map backwards lists the newest save
    // first.
    std::map<SaveId, Save> saves;
    std::map<SaveId, std::vector<ReprintItem>> items;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        const SaveId id{rs["RequestDate"].toDateTime(), rs["RequestBy"].text().trimmed()};
        // This must be tested before saves[id], which inserts the entry.
        const bool fresh = saves.find(id) == saves.end();
        Save &s = saves[id];
        const QString number = rs["RequestNum"].text().trimmed();
        if (fresh) {
            s.requested = id.first;
            s.key = number;
            const QString name = rs["NurseName"].text().trimmed();
            // A nurse id with no user row gives an empty name, so the id is shown instead.
            s.nurse = name.isEmpty() ? id.second : name;
        } else if (lowerNumber(number, s.key)) {
            // This runs before the revoked check: with rows 101 revoked and 102 kept, the key is
            // "101" and the count is 1.
            s.key = number;
        }
        if (rs["RecordStatus"].text().trimmed() == QLatin1String("R"))
            continue;
        ++s.items;
        // The save list needs only the counts, so no items are kept in that mode.
        if (!perSave)
            items[id].push_back({number, rs["ItemID"].text(), rs["ItemDescription"].text(), rs["Frequency"].text(),
                                 rs["Quantity"].isNull() ? QString() : db::Quantity::fromVariant(rs["Quantity"].value()).toString(),
                                 rs["Remarks"].text()});
    }

    std::vector<QVariantList> rows;
    if (perSave) {
        for (auto it = saves.rbegin(); it != saves.rend(); ++it)
            if (it->second.items > 0) // every item revoked: no save left to reprint
                rows.push_back({it->second.requested.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP")), it->second.nurse,
                                it->second.items, it->second.key});
        return db::Recordset({QStringLiteral("Date/Time Requested"), QStringLiteral("Requesting Nurse"),
                              QStringLiteral("No. of Items"), QStringLiteral("TransactionKey")},
                             std::move(rows));
    }
    for (auto &[id, s] : saves) {
        if (s.key != key)
            continue;
        // A save whose rows are all revoked has no entry here; operator[] yields an empty list and
        // so no row.
        std::vector<ReprintItem> &list = items[id];
        std::sort(list.begin(), list.end(), [](const ReprintItem &x, const ReprintItem &y) { return lowerNumber(x.requestNum, y.requestNum); });
        for (const ReprintItem &i : list)
            rows.push_back({i.code, i.description, i.frequency, i.quantity, i.remarks});
    }
    return db::Recordset({QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Frequency"), QStringLiteral("Quantity"),
                          QStringLiteral("Remarks")},
                         std::move(rows));
}

} // namespace

void registerRequestReprintProcedures()
{
    db::Procedures::add(QStringLiteral("STATION.GetRequestByRevenueID"), 4, requestsByRevenue);
}

} // namespace server
