/*
 * Seeds the rows behind the ward's reports from one item table. kItems fills the inventory master
 * and feeds a week of generated requests, with their administered medicines and station logs, and
 * a newborn laboratory panel. A patient discharged today is then added with her discharge notice.
 * Every date comes from `now`, and earlierToday keeps the discharge and billing times on today's
 * date.
 */
#include "server/demo/DemoReports.h"
#include "platform/db/Connection.h"
#include "server/Rows.h"

namespace server {

namespace {

// One catalogue entry; revenue is the department code, and only PH entries also get an
// administered-medicine row in the request loop.
struct ReportItem {
    const char *id, *name, *revenue;
};

// Order matters: the request loop picks entries by index, and the laboratory panel takes entries
// 10 to 12 by position.
const ReportItem kItems[] = {
    {"10001", "AMPICILLIN 250MG VIAL", "PH"},     {"10002", "GENTAMICIN 10MG/ML AMPULE", "PH"},
    {"10003", "VITAMIN K 1MG/0.5ML AMPULE", "PH"}, {"10004", "D10W 250ML", "PH"},
    {"10005", "PARACETAMOL DROPS 100MG/ML", "PH"}, {"10006", "SURFACTANT 25MG/ML VIAL", "PH"},
    {"20001", "IV CANNULA G24", "CS"},            {"20002", "FEEDING TUBE FR5", "CS"},
    {"20003", "NEONATAL DIAPER", "CS"},            {"20004", "SYRINGE 1CC", "CS"},
    {"LB0001", "COMPLETE BLOOD COUNT", "LB"},       {"LB0002", "BLOOD TYPING", "LB"},
    {"LB0003", "SERUM BILIRUBIN", "LB"},            {"LB0004", "BLOOD CULTURE", "LB"},
    {"LB0005", "URINALYSIS", "LB"},                 {"XR0001", "CHEST X-RAY (BABYGRAM)", "XR"},
    {"NU0001", "PHOTOTHERAPY PER DAY", "NU"},       {"NU0002", "INCUBATOR USE PER DAY", "NU"},
};

// Earlier today, never yesterday: a demo made just after midnight still has its baby gone home today.
QDateTime earlierToday(const QDateTime &now, int secs)
{
    // Example: at 00:10 with secs 1800, now minus 30 minutes is 23:40 yesterday, so midnight today
    // is returned; at 14:00 it gives 13:30.
    return std::max(now.addSecs(-secs), QDateTime(now.date(), QTime(0, 0)));
}

} // namespace

void seedDemoReports(db::Connection &c, const QDateTime &now)
{
    for (const ReportItem &i : kItems)
        insertRow(c, "INVENTORY.tbInvMaster", {{"ItemID", i.id}, {"ItemName", i.name}, {"Inactive", 0}});
    // The only inactive item in the master, since every kItems row goes in with Inactive 0.
    insertRow(c, "INVENTORY.tbInvMaster", {{"ItemID", "10099"}, {"ItemName", "CHLORAMPHENICOL 1G VIAL"}, {"Inactive", 1}});

    // A week of requests: each day two or three items for a few of the babies.
    const char *babies[] = {"126001", "126002", "126004", "126005", "126007", "126009", "126012"};
    // n counts requests across all days, numbering them R5001 to R5021 and driving the choice of
    // item, baby, quantity and user.
    int n = 0;
    for (int day = 6; day >= 0; --day) {
        for (int k = 0; k < 3; ++k, ++n) {
            // Stepping by 5 over 18 items: n=0 gives item 0, n=1 item 5, n=4 item 2 (20 mod 18).
            // Because 5 and 18 share no factor, the first 18 requests each get a different item.
            const ReportItem &item = kItems[(n * 5) % std::size(kItems)];
            // Babies cycle every seven requests, so each of the seven gets exactly three of the 21
            // requests.
            const QString idNum = QLatin1String(babies[n % std::size(babies)]);
            // k=0..2 puts the day's requests one, two and three hours before `now`'s time of day,
            // on the date `day` days back.
            const QDateTime when = now.addDays(-day).addSecs(-3600 * (k + 1));
            insertRow(c, "STATION.tbNurseCommunicationFile",
                      {{"RequestNum", QStringLiteral("R%1").arg(5001 + n)}, {"IDNum", idNum}, {"RevenueID", item.revenue},
                       {"ItemID", item.id}, {"ItemDescription", item.name}, {"Quantity", 1 + n % 3}, {"StationID", "NIC"},
                       {"RequestDate", when}, {"RequestBy", n % 2 ? "N001" : "N002"}, {"RecordStatus", "X"}, {"ProcessBy", "PH01"},
                       {"ProcessDate", when.addSecs(1800)}});
            // Only pharmacy items get an administered-medicine row, dated 40 minutes after the
            // request and 10 minutes after it was processed.
            if (QLatin1String(item.revenue) == QLatin1String("PH"))
                insertRow(c, "STATION.tbNurse_AdministeredMedicines",
                          {{"IDNum", idNum}, {"DrugID", item.id}, {"Quantity", 1}, {"RequestNum", QStringLiteral("R%1").arg(5001 + n)},
                           {"AdministeredDate", when.addSecs(2400)}});
            insertRow(c, "STATION.tbStationLogs",
                      {{"Idnum", idNum}, {"Transdate", when}, {"Remarks", QStringLiteral("Requested %1").arg(QLatin1String(item.name))},
                       {"UserID", n % 2 ? "N001" : "N002"}, {"Hostname", "NURSERY-01"}, {"StationID", "NIC"}});
        }
    }
    // Every baby's first day: the newborn laboratory panel.
    for (const char *id : {"126001", "126003", "126006"})
        for (const ReportItem &exam : {kItems[10], kItems[11], kItems[12]})
            insertRow(c, "STATION.tbNurseCommunicationFile",
                      {{"RequestNum", QStringLiteral("L%1%2").arg(QLatin1String(id), QLatin1String(exam.id).right(1))}, {"IDNum", id},
                       {"RevenueID", "LB"}, {"ItemID", exam.id}, {"ItemDescription", exam.name}, {"Quantity", 1}, {"StationID", "NIC"},
                       {"RequestDate", now.addDays(-1)}, {"RequestBy", "N001"}, {"RecordStatus", "X"}, {"ProcessBy", "LAB"},
                       {"ProcessDate", now.addSecs(-40000)}});

    // Gone home today, after four days in the nursery.
    insertRow(c, "PATIENT_DATA.tbMaster",
              {{"HospNum", "H100018"}, {"LastName", "SANTIAGO"}, {"FirstName", "BABY GIRL"}, {"MiddleName", "REYES"}, {"Sex", "F"},
               {"BirthDate", now.addDays(-4).addSecs(-7200)}, {"HouseStreet", "8 Luna St."}, {"Town", "Quezon City"},
               {"MotherName", "REYES SANTIAGO"}, {"AccountNum", "H100018"}});
    // DcrDate is 30 minutes and BillingDate 90 minutes before `now`. Just after midnight both
    // clamp to 00:00, so they never fall on yesterday.
    insertRow(c, "PATIENT_DATA.tbPatient",
              {{"IDNum", "126018"}, {"HospNum", "H100018"}, {"AdmDate", now.addDays(-4)}, {"DcrDate", earlierToday(now, 1800)},
               {"BillingDate", earlierToday(now, 5400)}, {"RoomID", "NICU-15"}, {"RoomRate", 3800.0}, {"HowAdmittedID", "1"},
               {"AccountNum", "H100018"}, {"HospPlan", "P"}, {"AttendingDr1", "D003"}, {"AdmittingDr", "D003"}, {"LateCharges", 0}});
    // The notice is about five and a half hours back and is not clamped, so near midnight it falls
    // on the previous day while DcrDate stays today.
    insertRow(c, "STATION.tbNurseDischargeNotice", {{"IDNum", "126018"}, {"RecordStatus", "Y"}, {"NoticeDate", now.addSecs(-20000)}});
}

} // namespace server
