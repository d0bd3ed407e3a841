/*
 * Seeds the charge editor's reference rows in one pass. It adds department NR with one AR code per
 * mode at station NIC, and three NR services whose rate columns all scale from RateA. It then adds
 * setup flags, a markup and an HMO rate, and points two existing admissions at them with direct
 * updates. Those updates only change rows already present, so both admissions must exist before
 * this runs.
 */
#include "server/demo/billing/DemoChargeEditor.h"
#include "platform/db/Connection.h"
#include "server/Rows.h"

namespace server {

void seedDemoChargeEditor(db::Connection &c)
{
    insertRow(c, "BUILD_FILE.tbCoRevenueCode",
              {{"RevenueID", "NR"}, {"ItemName", "NURSING ROOM SERVICES"}, {"DRCR", "D"}, {"RecordStatus", "A"}, {"NURActive", "N"}});
    // Each mode makes its own code, e.g. mode 2 gives AR-NR-2.
    for (const char *mode : {"1", "2", "3"})
        insertRow(c, "BUILD_FILE.tbCoARCode",
                  {{"RevenueID", "NR"}, {"StationID", "NIC"}, {"Mode", mode}, {"ARCode", QStringLiteral("AR-NR-%1").arg(QLatin1String(mode))}});
    struct Service {
        const char *id, *section, *name;
        double rateA;
    };
    const Service services[] = {{"NR01", "NR", "PHOTOTHERAPY PER DAY", 1200.0},
                                {"NR02", "PRC", "BLOOD TRANSFUSION PROCEDURE", 2500.0},
                                {"NR03", "NR", "DOCTORS' MEALS SERVICE", 150.0}};
    // Rates B to H come from RateA by fixed factors: phototherapy at 1200 gets RateB 1320, RateF
    // 960 and RateG 1800.
    for (const Service &s : services)
        insertRow(c, "BUILD_FILE.tbCoOtherRevenue",
                  {{"OtherRevenueID", s.id}, {"OtherSectionID", "NR"}, {"SectionID", s.section}, {"OtherRevenue", s.name},
                   {"RateA", s.rateA}, {"RateB", s.rateA * 1.1}, {"RateC", s.rateA * 1.2}, {"RateD", s.rateA * 1.3},
                   {"RateE", s.rateA * 1.4}, {"RateF", s.rateA * 0.8}, {"RateG", s.rateA * 1.5}, {"RateH", s.rateA * 0.9}});
    insertRow(c, "STATION.tbNurseSetup", {{"Field", "ShowNRMealDoctors"}, {"value", "1"}, {"status", "1"}});

    // The markup row is keyed by admission type 9; the next update moves 126002 to that type so
    // the row matches it.
    insertRow(c, "STATION.tbCoMarkUp", {{"AdmissionTypeID", "9"}, {"Markup", 10.0}});
    c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET AdmissionTypeID = '9' WHERE IDNum = '126002'"));

    insertRow(c, "BUILD_FILE.tbCoCompany", {{"AccountNum", "C004"}, {"Company", "MAXICARE HEALTHCARE"}, {"Class", "P"}});
    c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET AccountNum = 'C004' WHERE IDNum = '126003'"));
    insertRow(c, "STATION.tbNurseSetup", {{"Field", "EnableNICUHMORate"}, {"value", "1"}, {"status", "1"}});
    // The HMO rate covers only NR01, and only for room class A.
    insertRow(c, "BUILD_FILE.tbCoHMORate", {{"RevenueID", "NR"}, {"ItemID", "NR01"}, {"RoomClassID", "A"}, {"HMORate", 1000.0}});
}

} // namespace server
