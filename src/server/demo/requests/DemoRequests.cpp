#include "server/demo/requests/DemoRequests.h"
#include "platform/db/Connection.h"
#include "server/Rows.h"

namespace server {

// Writes eight station requests of three admissions at NIC, plus one cash assessment of 126002 and
// one remote-control charge of 126005. A request's status decides whether its processing columns
// are set, and its result flag decides the result columns. All dates are offsets from now.
void seedDemoRequests(db::Connection &c, const QDateTime &now)
{
    struct Request {
        const char *requestNum, *idNum, *revenue, *item, *description;
        double quantity;
        int hoursAgo;
        // Any non-empty status counts as processed.
        const char *status; // "" pending, "X" processed
        // Set only on processed rows here; it fills ResultBy and ResultDate.
        bool result;
    };
    const Request requests[] = {
        {"RQ000101", "126001", "PH", "MED0012", "AMPICILLIN 250MG VIAL", 4, 20, "X", false},
        {"RQ000102", "126001", "LB", "LB0001", "COMPLETE BLOOD COUNT", 1, 18, "X", true},
        {"RQ000103", "126001", "CS", "20045", "FEEDING TUBE FR 5", 2, 6, "X", false},
        {"RQ000104", "126001", "LB", "LB0007", "BLOOD CULTURE AND SENSITIVITY", 1, 3, "", false},
        {"RQ000105", "126001", "PH", "MED0031", "GENTAMICIN 10MG AMPULE", 3, 1, "", false},
        {"RQ000106", "126002", "XR", "XR0002", "BABYGRAM", 1, 10, "X", true},
        {"RQ000107", "126002", "CS", "20012", "IV CANNULA G24", 2, 2, "", false},
        {"RQ000108", "126003", "PH", "MED0005", "VITAMIN K 1MG AMPULE", 1, 30, "X", false},
    };
    for (const Request &r : requests) {
        const QDateTime asked = now.addSecs(-3600 * r.hoursAgo);
        const bool processed = *r.status != 0;
        // A null QVariant, written where a column must stay NULL.
        const QVariant none;
        // Processing is stamped 30 minutes and results 2 hours after the request: RQ000102, asked
        // 18 hours ago, was processed 17.5 hours ago and resulted 16 hours ago.
        insertRow(c, "STATION.tbNurseCommunicationFile",
                  {{"RequestNum", r.requestNum}, {"IDNum", r.idNum}, {"RevenueID", r.revenue}, {"ItemID", r.item},
                   {"ItemDescription", r.description}, {"Quantity", r.quantity}, {"StationID", "NIC"}, {"RequestDate", asked},
                   {"RequestBy", "N001"}, {"RecordStatus", processed ? QVariant(r.status) : none},
                   {"ProcessBy", processed ? QVariant("P014") : none}, {"ProcessDate", processed ? QVariant(asked.addSecs(1800)) : none},
                   {"ResultBy", r.result ? QVariant("MT03") : none}, {"ResultDate", r.result ? QVariant(asked.addSecs(7200)) : none}});
    }
    // Dated 5 hours ago, at 450.00 for the blood count of 126002.
    insertRow(c, "BILLING.tbCashAssessment",
              {{"RefNum", "CA000021"}, {"IDNum", "126002"}, {"AssessType", "LB"}, {"ItemID", "LB0001"}, {"Amount", 450.0},
               {"AssessDate", now.addSecs(-5 * 3600)}, {"RevenueID", "LB"}, {"UserID", "N001"}});
    // Dated one day before now.
    insertRow(c, "STATION.tbNurseRemoteControl", {{"IDNum", "126005"}, {"Amount", 50.0}, {"ChargeDate", now.addSecs(-86400)}});
}

} // namespace server
