/*
 * Seeds the list of station reports and three room transfers. Report codes are stored as strings,
 * with gaps in the numbering, and code 11 goes in separately with RecordStatus 0 while the others
 * get 1.
 */
#include "server/demo/DemoStationReports.h"
#include "platform/db/Connection.h"
#include "server/Rows.h"

namespace server {

void seedDemoStationReports(db::Connection &c, const QDateTime &now)
{
    const std::pair<const char *, const char *> reports[] = {
        {"0", "Diet List"},
        {"1", "Census Report by Station"},
        {"2", "Discharged List"},
        {"3", "List of Request and Orders"},
        {"4", "Posted Medicines"},
        {"5", "Posted Supplies"},
        {"6", "List of Processed Request"},
        {"7", "Patient Discharge Notice Status"},
        {"8", "Income Report (Detailed)"},
        {"9", "Income Report (Summary)"},
        {"10", "Level Of Care"},
        {"13", "Census Report (All Station)"},
        {"14", "Room Transfer (By Date)"},
        {"16", "Patient List (Group by doctor)"},
    };
    for (const auto &[code, name] : reports)
        insertRow(c, "STATION.tbNurse_ReportList", {{"ReportType", code}, {"ReportName", name}, {"RecordStatus", 1}});
    insertRow(c, "STATION.tbNurse_ReportList", {{"ReportType", "11"}, {"ReportName", "Nursing Kardex (withdrawn)"}, {"RecordStatus", 0}});

    // daysAgo sets the transfer date: that many days before `now`, less one hour.
    struct Transfer {
        const char *idNum, *room;
        int daysAgo;
    };
    // done ones only: a pending transfer holds the patient back in the ward list
    const Transfer transfers[] = {{"126009", "NICU-09", 3}, {"126012", "NICU-12", 2}, {"126015", "NICU-13", 1}};
    // Example: with `now` at 10:00, the transfer of 126009 to NICU-09 is dated three days back at
    // 09:00, at a rate of 2500 and requested by N001.
    for (const Transfer &t : transfers)
        insertRow(c, "STATION.tbRoomTransferRequest",
                  {{"IDNum", t.idNum}, {"RoomID", t.room}, {"RoomRate", 2500.0},
                   {"TransferDate", now.addDays(-t.daysAgo).addSecs(-3600)}, {"RequestBy", "N001"}, {"RecordStatus", "Y"}});
}

} // namespace server
