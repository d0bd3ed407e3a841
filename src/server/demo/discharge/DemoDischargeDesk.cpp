/*
 * Readies discharge notices for the ward's desk. It marks every result and disposition code with
 * Status 1, turns off isAllowShowNewResult, names the nurse on the notices of 126008 and 126014,
 * and adds notices for 126012 and 126017. It updates rows written by the discharge seeding and the
 * discharge order seeding, so it must run after both.
 */
#include "server/demo/discharge/DemoDischargeDesk.h"
#include "platform/db/Connection.h"
#include "server/Rows.h"

namespace server {

void seedDemoDischargeDesk(db::Connection &c, const QDateTime &now)
{
    // No WHERE clause: every code row seeded earlier is switched on.
    c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbAdmResult SET Status = 1"));
    c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbAdmDisposition SET Status = 1"));
    c.Execute(QStringLiteral("UPDATE STATION.tbNursing_Settings SET isAllowShowNewResult = 0"));
    // This only updates existing notices; if a notice row for 126008 or 126014 does not exist,
    // nothing changes.
    c.Execute(QStringLiteral("UPDATE STATION.tbNurseDischargeNotice SET DischargeNurse = 'SANTOS, MARIA' WHERE IDNum IN ('126008', '126014')"));
    // The order was given five hours ago and the notice four hours ago; the clearance below comes
    // two hours ago, after both.
    insertRow(c, "STATION.tbNurseDischargeNotice",
              {{"IDNum", "126012"}, {"RecordStatus", "F"}, {"NoticeDate", now.addSecs(-14400)}, {"OrderedDate", now.addSecs(-18000)},
               {"DischargeNurse", "REYES, ANA"}, {"Remarks", "MOTHER TO SETTLE BILL"}, {"UserID", "N001"}, {"StationID", "NIC"}});
    insertRow(c, "STATION.tbNurseClearance",
              {{"IDNum", "126012"}, {"DepartmentCode", "NICU"}, {"ClearDate", now.addSecs(-7200)}, {"UserID", "N001"},
               {"ClearRemarks", "PAPERS COMPLETE"}});
    // NoticeDate is left out of this row; only the order time, 30 minutes ago, is given.
    insertRow(c, "STATION.tbNurseDischargeNotice",
              {{"IDNum", "126017"}, {"RecordStatus", "F"}, {"OrderedDate", now.addSecs(-1800)}, {"DischargeNurse", "REYES, ANA"},
               {"UserID", "N001"}, {"StationID", "NIC"}});
}

} // namespace server
