/*
 * Seeds the station's remark choices and ten entries of the nurses' user log. Category 6 gets
 * seven active remarks and one with status I, and one category 1 remark is added. The log entries
 * are spread over the last four calendar days at fixed hours.
 */
#include "server/demo/DemoRights.h"
#include "server/Rows.h"

namespace server {

void seedDemoRights(db::Connection &c, const QDateTime &now)
{
    const char *const stationRemarks[] = {
        "WRONG PATIENT", "DOUBLE ENTRY", "ORDER CANCELLED BY DOCTOR", "WRONG ITEM REQUESTED",
        "PATIENT DISCHARGED", "WRONG QUANTITY", "PATIENT TRANSFERRED",
    };
    for (const char *r : stationRemarks)
        insertRow(c, "STATION.tbNurseCMRemarks", {{"Category", 6}, {"Remarks", r}, {"Status", "A"}});
    insertRow(c, "STATION.tbNurseCMRemarks", {{"Category", 6}, {"Remarks", "NO LONGER USED"}, {"Status", "I"}});
    insertRow(c, "STATION.tbNurseCMRemarks", {{"Category", 1}, {"Remarks", "PRICE ADJUSTMENT"}, {"Status", "A"}});

    // daysAgo and hour place each entry on a calendar day counted back from `now`'s date, at
    // twenty past that hour.
    struct Log {
        const char *type, *user, *idnum, *remarks;
        int daysAgo, hour;
    };
    const Log logs[] = {
        {"F", "N001", "126001", "SEND REQUEST: LABORATORY - CBC, BLOOD TYPING", 0, 8},
        {"F", "N002", "126002", "SEND REQUEST: PHARMACY - 3 ITEMS", 0, 9},
        {"B", "N002", "126003", "CHANGE DIET: NPO TO BREASTFEEDING", 0, 10},
        {"C", "N001", "126005", "CHANGE HEIGHT AND WEIGHT: 48 CM, 2.4 KG", 1, 7},
        {"A", "N001", "126001", "CANCEL REQUEST: CHEST X-RAY - ORDER CANCELLED BY DOCTOR", 1, 11},
        {"D", "N002", "126006", "EDIT PATIENT PROFILE: ADDRESS", 1, 14},
        {"G", "N001", "126012", "NEW BORN ENTRY: RAMIREZ, ISABEL", 2, 6},
        {"E", "S001", "126004", "REVOKE DISCHARGE ORDER: WRONG PATIENT", 2, 15},
        {"H", "S001", "126013", "REVOKE NEW BORN ADMISSION REQUEST: DOUBLE ENTRY", 3, 9},
        {"F", "N001", "126007", "SEND REQUEST: ULTRASOUND - CRANIAL", 3, 13},
    };
    // Times come from the date alone, not from `now`'s clock. A demo made at 07:00 still gets
    // today's entries at 08:20, 09:20 and 10:20, all later than `now`.
    for (const Log &l : logs)
        insertRow(c, "STATION.tbNurseUserLogs",
                  {{"TransType", l.type}, {"TransDate", QDateTime(now.date().addDays(-l.daysAgo), QTime(l.hour, 20))},
                   {"UserID", l.user}, {"Idnum", l.idnum}, {"Remarks", l.remarks}, {"StationID", "NIC"},
                   {"Hostname", "NICU-STATION-1"}});
}

} // namespace server
