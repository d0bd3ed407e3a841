/*
 * Seeds a list of twelve dialyzer types and one pending hemodialysis request for baby 126002. The
 * request takes its number from the hemodialysis request counter, so the counters must be seeded
 * first.
 */
#include "server/demo/requests/DemoHemodialysis.h"
#include "platform/db/Connection.h"
#include "platform/db/Counter.h"
#include "server/Rows.h"

namespace server {

void seedDemoHemodialysis(db::Connection &c, const QDateTime &now)
{
    // IDs DZ01 to DZ12; the request below uses DZ01.
    const std::pair<const char *, const char *> dialyzers[] = {
        {"DZ01", "FX PAED"},          {"DZ02", "FX 5 HIGH FLUX"},    {"DZ03", "FX 8 HIGH FLUX"},
        {"DZ04", "F3 LOW FLUX"},      {"DZ05", "F4 LOW FLUX"},       {"DZ06", "POLYFLUX 6H"},
        {"DZ07", "POLYFLUX 14L"},     {"DZ08", "REXEED 13S"},        {"DZ09", "REXEED 15S"},
        {"DZ10", "ELISIO 9H"},        {"DZ11", "ELISIO 13H"},        {"DZ12", "NIPRO SUREFLUX 15L"},
    };
    for (const auto &[id, description] : dialyzers)
        insertRow(c, "HEMODIALYSIS.tbHemoDialyzer", {{"DialyzerID", id}, {"Description", description}});

    // Baby BAUTISTA of NICU-02: a treatment asked for this morning, still pending.
    const QDateTime asked = QDateTime(now.date(), QTime(7, 30));
    // db::take consumes the next counter value for RequestNum. The treatment is set three hours
    // after the request, at 10:30. asked is 7:30 on today's date, so before 7:30 it lies ahead of
    // now.
    insertRow(c, "HEMODIALYSIS.tbHemo_Communication",
              {{"RequestNum", db::take(c, db::counters::HemodialysisRequest)}, {"HospNum", "H100002"}, {"IDNum", "126002"},
               {"TransDate", asked}, {"StationID", "NIC"}, {"RoomID", "NICU-02"}, {"PatientClass", "P"},
               {"HemoDate", asked.addSecs(3 * 3600)}, {"Duration", "2 HOURS"}, {"AccessType", 2}, {"DialyzerID", "DZ01"},
               {"ConsultantID", "D002"}, {"ResidentID", ""}, {"Diagnosis", "ACUTE KIDNEY INJURY"}, {"Dialysate", 0},
               {"Heparin", "50 UNITS/KG"}, {"Others", ""}, {"ProtamineSulfate", ""}, {"TransactionType", 1},
               {"RequestType", "I"}});
}

} // namespace server
