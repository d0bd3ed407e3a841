/*
 * Seeds the ward station's demo lists: the nurse report menu, posted pharmacy and supply charges
 * for two admissions, and three completed room transfers. All dates are counted back from `now`.
 * Each group is a local table of values, looped into insertRow one row at a time.
 */
#include "server/DemoStationReports.h"
#include "platform/db/Connection.h"
#include "server/Rows.h"

namespace server {

void seedDemoStationReports(db::Connection &c, const QDateTime &now)
{
    // Report codes and titles, all active (RecordStatus 1); codes 11, 12 and 15 are absent from
    // this table.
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
    // Code 11 goes in with RecordStatus 0, so the menu holds a withdrawn report among the active
    // ones.
    insertRow(c, "STATION.tbNurse_ReportList", {{"ReportType", "11"}, {"ReportName", "Nursing Kardex (withdrawn)"}, {"RecordStatus", 0}});

    struct Posted {
        const char *idNum, *refNum, *revenue, *item;
        double quantity, amount;
        int hoursAgo;
    };
    // Lines share reference numbers: 0990 and 0992 each hold two lines of admission 126001, posted
    // 20 and 18 hours ago.
    const Posted posted[] = {
        {"126001", "0990", "PH", "10001", 4, 480.00, 20},  {"126001", "0990", "PH", "10003", 1, 95.50, 20},
        {"126001", "0991", "PH", "10002", 3, 225.00, 6},   {"126001", "0992", "CS", "20001", 2, 170.00, 18},
        {"126001", "0992", "CS", "20003", 10, 250.00, 18}, {"126002", "0993", "PH", "10004", 2, 160.00, 12},
        {"126002", "0994", "CS", "20002", 1, 65.00, 12},
    };
    for (const Posted &p : posted)
        insertRow(c, "BILLING.tbBillDailyBill",
                  {{"IDNum", p.idNum}, {"RefNum", p.refNum}, {"RevenueID", p.revenue}, {"ItemID", p.item},
                   {"Quantity", p.quantity}, {"Amount", p.amount}, {"TransDate", now.addSecs(-3600 * p.hoursAgo)}});

    struct Transfer {
        const char *idNum, *room;
        int daysAgo;
    };
    // done ones only: a pending transfer holds the patient back in the ward list
    const Transfer transfers[] = {{"126009", "NICU-09", 3}, {"126012", "NICU-12", 2}, {"126015", "NICU-13", 1}};
    // Each transfer is dated daysAgo days and one hour back; 126009, for example, is dated now
    // minus three days and an hour. RecordStatus 'Y' marks it done.
    for (const Transfer &t : transfers)
        insertRow(c, "STATION.tbRoomTransferRequest",
                  {{"IDNum", t.idNum}, {"RoomID", t.room}, {"RoomRate", 2500.0},
                   {"TransferDate", now.addDays(-t.daysAgo).addSecs(-3600)}, {"RequestBy", "N001"}, {"RecordStatus", "Y"}});
}

} // namespace server
