/*
 * Writes five laboratory requests of admission 126001 at the NIC station, each dated its hoursAgo
 * before now and sharing one doctor. The requests are grouped through their PrintGroup and
 * ReferenceNum slip. The blood culture's slip LB0000315 is the one whose bill line
 * seedDemoPostedLabExams writes.
 */
#include "server/demo/requests/DemoLabForms.h"
#include "platform/db/Connection.h"
#include "server/Rows.h"

namespace server {

void seedDemoLabForms(db::Connection &c, const QDateTime &now)
{
    // stat is the StatFlag text ("Y" or "N"); group and slip are stored as given.
    struct Request {
        const char *requestNum, *item, *description, *section, *specimen, *stat, *group, *slip;
        int hoursAgo;
    };
    // print groups are the admission, the nurse and the save's time
    const Request requests[] = {
        {"RQ000201", "LB001", "COMPLETE BLOOD COUNT", "HEM", "BLD", "Y", "126001N00120261211083000", "LB0000301", 28},
        {"RQ000202", "LB005", "BILIRUBIN TOTAL", "CHE", "SER", "N", "126001N00120261211083000", "LB0000301", 28},
        {"RQ000203", "LB006", "BILIRUBIN DIRECT", "CHE", "SER", "Y", "126001N00120261211083000", "LB0000301", 28},
        {"RQ000204", "LB002", "BLOOD TYPING", "BB", "BLD", "N", "126001N00120261211140000", "LB0000302", 22},
        {"RQ000205", "LB003", "BLOOD CULTURE", "MIC", "BLD", "Y", "126001N00220261212060000", "LB0000315", 6},
    };
    for (const Request &r : requests) {
        // Each request is hoursAgo full hours before now: 28 gives 100800 seconds earlier.
        const QDateTime asked = now.addSecs(-3600 * r.hoursAgo);
        // Requests older than 20 hours are by N001, the rest by N002: the 28- and 22-hour ones get
        // N001 and the 6-hour culture gets N002, which is also the only one with a remark.
        insertRow(c, "STATION.tbNurseCommunicationFile",
                  {{"RequestNum", r.requestNum}, {"IDNum", "126001"}, {"RevenueID", "LB"}, {"ItemID", r.item},
                   {"ItemDescription", r.description}, {"Quantity", 1}, {"StationID", "NIC"}, {"RequestDate", asked},
                   {"RequestBy", r.hoursAgo > 20 ? "N001" : "N002"}, {"StatFlag", r.stat}, {"SpecimenID", r.specimen},
                   {"SectionID", r.section}, {"TransplantID", "0"}, {"DialysisID", "0"}, {"DoctorName", "MACARAEG, LORNA"},
                   {"ReferenceNum", r.slip}, {"PrintGroup", r.group}, {"Remarks", r.hoursAgo == 6 ? "FEVER SPIKE 38.9" : ""}});
    }
}

} // namespace server
