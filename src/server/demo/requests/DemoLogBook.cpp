/*
 * Writes four "DR" requests of admission 126001 at NIC, all by N001, whose RecordStatus gives each
 * a different state. They are dated hoursAgo before now, from 20 hours down to 2.
 */
#include "server/demo/requests/DemoLogBook.h"
#include "platform/db/Connection.h"
#include "server/Rows.h"

namespace server {

void seedDemoLogBook(db::Connection &c, const QDateTime &now)
{
    struct Done {
        const char *num, *item, *description, *status;
        int hoursAgo;
    };
    const Done done[] = {
        {"DR0001", "DR-UVC", "UMBILICAL VENOUS CATHETERIZATION", "X", 20},
        {"DR0002", "DR-ETT", "ENDOTRACHEAL INTUBATION", "X", 18},
        {"DR0003", "DR-EXT", "EXCHANGE TRANSFUSION", "R", 6}, // revoked: not listed
        {"DR0004", "DR-LP", "LUMBAR PUNCTURE", "", 2}, // still pending
    };
    for (const Done &d : done)
        insertRow(c, "STATION.tbNurseCommunicationFile",
                  {{"RequestNum", d.num}, {"IDNum", "126001"}, {"RevenueID", "DR"}, {"ItemID", d.item}, {"ItemDescription", d.description},
                   {"Quantity", 1}, {"StationID", "NIC"}, {"RequestDate", now.addSecs(-3600LL * d.hoursAgo)}, {"RequestBy", "N001"},
                   {"RecordStatus", d.status}});
}

} // namespace server
