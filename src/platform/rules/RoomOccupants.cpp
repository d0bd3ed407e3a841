/*
 * Reads who lies in which room from admissions not yet discharged, joined to their patients'
 * names, and decides from a room's class whether several babies may share it.
 */
#include "platform/rules/RoomOccupants.h"
#include "platform/db/Connection.h"

namespace server {

QString RoomOccupant::words() const
{
    return lastName + QStringLiteral(", ") + firstName + QStringLiteral(" (") + idNum + u')';
}

std::vector<RoomOccupant> roomOccupants(db::Connection &c, const QString &room, const QString &except)
{
    const QString wanted = room.trimmed().toUpper();
    // An empty `wanted` makes the room test true for every room; the room is uppercased on both
    // sides so letter case is ignored, and the ORDER BY gives the by-room, then by-admission
    // order.
    const db::Recordset rs = c.Query(
        QStringLiteral("SELECT P.RoomID, P.IDNum, M.LastName, M.FirstName FROM PATIENT_DATA.tbPatient P "
                       "JOIN PATIENT_DATA.tbMaster M ON M.HospNum = P.HospNum "
                       "WHERE P.DcrDate IS NULL AND P.RoomID IS NOT NULL AND (? = '' OR UPPER(P.RoomID) = ?) AND P.IDNum <> ? "
                       "ORDER BY P.RoomID, P.IDNum"),
        {wanted, wanted, except.trimmed()});
    std::vector<RoomOccupant> occupants;
    for (const db::NamedRow row : rs.named())
        occupants.push_back({row["RoomID"].toString().trimmed(), row["IDNum"].toString().trimmed(), row["LastName"].toString().trimmed(),
                             row["FirstName"].toString().trimmed()});
    return occupants;
}

bool roomIsShared(db::Connection &c, const QString &room)
{
    // Any room of that id whose class reads WARD makes this true; an unknown room gives false.
    return !c.Query(QStringLiteral("SELECT 1 FROM BUILD_FILE.tbCoRoom R JOIN BUILD_FILE.tbCoRoomClass K ON K.RoomClassID = R.RoomClassID "
                                   "WHERE UPPER(R.RoomID) = ? AND UPPER(TRIM(K.Accomodation)) = 'WARD'"),
                    {room.trimmed().toUpper()})
                .IsEOF();
}

} // namespace server
