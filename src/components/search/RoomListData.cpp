/*
 * Builds the row set the room picker shows. One query reads the usable rooms with their station
 * names, and the occupants are grouped by upper-cased room code. Each room row then gets its
 * occupants joined as a third column.
 */
#include "components/search/RoomListData.h"
#include "platform/db/Connection.h"
#include "platform/rules/RoomOccupants.h"

#include <QHash>

namespace components {

db::Recordset usableRoomsWithOccupants(db::Connection &c)
{
    const db::Recordset found = c.Query(QStringLiteral(
        "SELECT R.RoomID AS Code, ISNULL(S.Station, '') AS Name FROM BUILD_FILE.tbCoRoom R "
        "LEFT JOIN BUILD_FILE.tbCoStation S ON S.StationID = R.StationID WHERE ISNULL(R.Status, 1) = 1 ORDER BY R.RoomID"));
    QHash<QString, QStringList> lying;
    // Occupants are read only when some room was found. An empty room list returns an empty
    // three-column set without that second read.
    if (!found.isEmpty())
        for (const server::RoomOccupant &o : server::roomOccupants(c))
            lying[o.roomId.toUpper()] << o.words();
    std::vector<QVariantList> rows;
    rows.reserve(found.rows().size());
    for (const db::NamedRow r : found.named())
        rows.push_back({r["Code"], r["Name"], lying.value(r["Code"].toString().trimmed().toUpper()).join(QStringLiteral("; "))});
    return db::Recordset({QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Occupant")}, std::move(rows));
}

} // namespace components
