/*
 * Lets the nurse choose a room from the usable-room list in the code search window, with Room,
 * Station and Occupant columns plus a narrow selector column. The chosen room code comes back
 * upper-cased.
 */
#include "components/search/RoomPicker.h"
#include "components/search/CodeSearch.h"
#include "components/search/RoomListData.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/Units.h"

namespace components {

QString pickRoom(db::Connection &c)
{
    const db::Recordset rooms = usableRoomsWithOccupants(c);
    if (rooms.isEmpty())
        return {};
    static const ui::ColumnTable roomColumns = {
        {"Selector", QString(), 200, {}},
        {"Code", QStringLiteral("Room"), 1400, Qt::AlignLeft},
        {"Name", QStringLiteral("Station"), 3800, Qt::AlignLeft},
        {"Occupant", QStringLiteral("Occupant"), 4000, Qt::AlignLeft},
    };
    frmCodeSearch window;
    window.resize(ui::twipsToPixelsX(10000, &window), window.height());
    const int row = window.pickFrom(QStringLiteral("Rooms"), rooms, roomColumns);
    // The picked row counts from 1, so row 1 is the first record; anything below 1 means no
    // choice.
    if (row < 1)
        return {};
    return rooms.namedRow(row - 1)["Code"].toString().toUpper();
}

} // namespace components
