/*
 * Fills the discharge result and disposition code tables and keeps room NICU-03 at rate 2500 for
 * admission 126008; now is not used.
 */
#include "server/demo/discharge/DemoDischarge.h"
#include "server/Rows.h"

namespace server {

void seedDemoDischarge(db::Connection &c, const QDateTime &now)
{
    Q_UNUSED(now);
    const char *const results[][2] = {{"1", "RECOVERED"}, {"2", "IMPROVED"}, {"3", "UNIMPROVED"}, {"4", "DIED"},
                                      {"5", "DIAGNOSIS ONLY"}};
    for (const auto &r : results)
        insertRow(c, "PATIENT_DATA.tbAdmResult", {{"ResultID", r[0]}, {"Result", r[1]}});
    const char *const dispositions[][2] = {{"1", "DISCHARGED"}, {"2", "TRANSFERRED"}, {"3", "ABSCONDED"},
                                           {"4", "AUTOPSIED"}, {"5", "DAMA/HAMA"}, {"6", "HPR"}};
    for (const auto &d : dispositions)
        insertRow(c, "PATIENT_DATA.tbAdmDisposition", {{"DispositionID", d[0]}, {"Disposition", d[1]}});
    // The room hold names the room the baby occupied and the rate to keep charging for it.
    insertRow(c, "STATION.tbNurseMaintainedRoom", {{"IDNum", "126008"}, {"OldRoomID", "NICU-03"}, {"RoomRate", 2500.0}});
}

} // namespace server
