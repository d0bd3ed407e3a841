/*
 * Seeds case-rate billing rows: a small diagnosis catalogue, case-rate packages, links from
 * diagnoses and procedures to packages, relative value scale entries, and a billed procedure for
 * patient 126012. It then stores coded diagnoses for 126010 and 126014, three severity texts for
 * P22.0 and a computed-date row for 126008.
 */
#include "server/demo/billing/DemoCaseRate.h"
#include "platform/db/Connection.h"
#include "server/Rows.h"

namespace server {

void seedDemoCaseRate(db::Connection &c, const QDateTime &now)
{
    const char *diagnoses[][2] = {
        {"P22.0", "RESPIRATORY DISTRESS SYNDROME OF NEWBORN"},
        {"P59.9", "Neonatal jaundice, unspecified"},
        {"P36.9", "BACTERIAL SEPSIS OF NEWBORN, UNSPECIFIED"},
        {"P07.3", "OTHER PRETERM INFANTS"},
        {"Z38.0", "SINGLETON, BORN IN HOSPITAL"},
    };
    for (const auto &d : diagnoses)
        insertRow(c, "BUILD_FILE.tbICDDiagMain", {{"Code", d[0]}, {"Description", d[1]}});

    // A null QVariant, used for the percentage columns a package has no value for.
    const QVariant none;
    const struct {
        const char *id, *name;
        // QVariant lets a percentage be a number or null: only RDS01 has all three, and SEP01 has
        // only the case-rate percentage.
        QVariant amount, pf, hci, pfShare, caseRate;
        // Written as isAllowSecondCR; it is 1 for RDS01 and SEP01 and 0 for the rest.
        int second;
    } packages[] = {
        {"RDS01", "Respiratory distress syndrome", 10000, 3000, 70, 30, 50, 1},
        {"SEP01", "NEONATAL SEPSIS", 24000, 7200, none, none, 50, 1},
        {"NJ01", "NEONATAL JAUNDICE", 6000, 1800, none, none, none, 0},
        {"CIRC01", "CIRCUMCISION", 4000, 1200, none, none, none, 0},
        {"ET01", "EXCHANGE TRANSFUSION", 12000, 3600, none, none, none, 0},
    };
    for (const auto &p : packages)
        insertRow(c, "MEDICARE.tbMedPackage",
                  {{"PackageID", p.id}, {"Package", p.name}, {"Amount", p.amount}, {"PF", p.pf}, {"HCIPercentage", p.hci},
                   {"PFPercentage", p.pfShare}, {"CaseRatePercentage", p.caseRate}, {"isAllowSecondCR", p.second}});

    // P22.1 has a case rate but is not in the catalogue; P92.5's is withdrawn and its package gone.
    const char *caseRates[][4] = {
        {"P22.0", "RDS01", "Respiratory distress syndrome of newborn", "1"},
        {"P22.1", "RDS01", "TRANSIENT TACHYPNEA OF NEWBORN", "1"},
        {"P36.9", "SEP01", "NEONATAL SEPSIS; BACTERIAL SEPSIS OF NEWBORN", "1"},
        {"P59.9", "NJ01", "NEONATAL JAUNDICE", "1"},
        {"P92.5", "FD01", "NEONATAL DIFFICULTY IN FEEDING AT BREAST", "0"},
    };
    for (const auto &r : caseRates)
        insertRow(c, "MEDICARE.tbMed_MedicalCaseRates", {{"ICDCode", r[0]}, {"PackageId", r[1]}, {"Description", r[2]}, {"Status", r[3]}});

    // Three relative value scale codes with their units; 31500 is linked to no package below.
    insertRow(c, "MEDICARE.tbmedrvs", {{"node_key", "54160"}, {"description", "Circumcision, using clamp or other device"}, {"Unit", 4}});
    insertRow(c, "MEDICARE.tbmedrvs", {{"node_key", "36450"}, {"description", "EXCHANGE TRANSFUSION, BLOOD; NEWBORN"}, {"Unit", 10}});
    insertRow(c, "MEDICARE.tbmedrvs", {{"node_key", "31500"}, {"description", "Intubation, endotracheal, emergency procedure"}, {"Unit", 3}});
    insertRow(c, "MEDICARE.tbMed_Procedures", {{"rvscode", "54160"}, {"PackageID", "CIRC01"}, {"Description", "Circumcision"}});
    insertRow(c, "MEDICARE.tbMed_Procedures", {{"rvscode", "36450"}, {"PackageID", "ET01"}});
    // a procedure case rate whose code is not (yet) in the relative value scale
    insertRow(c, "MEDICARE.tbMed_Procedures", {{"rvscode", "99460"}, {"PackageID", "NJ01"}, {"Description", "NEWBORN CARE"}});

    // Baby RAMIREZ (126012) had an exchange transfusion yesterday: the procedure is on her bill.
    insertRow(c, "BUILD_FILE.tbCoOtherRevenue",
              {{"OtherRevenueID", "OR36450"}, {"OtherSectionID", "OR"}, {"SectionID", "OR"}, {"OtherRevenue", "EXCHANGE TRANSFUSION"},
               {"RateA", 9500.0}, {"RVSCode", "36450"}});
    // The bill row uses the OR36450 item just inserted, whose RVSCode 36450 leads through
    // tbMed_Procedures to package ET01.
    insertRow(c, "BILLING.tbBillDailyBill",
              {{"IDNum", "126012"}, {"RefNum", "0997"}, {"RevenueID", "OR"}, {"ItemID", "OR36450"}, {"Quantity", 1}, {"Amount", 9500.0},
               {"TransDate", now.addDays(-1)}, {"StationID", "NIC"}, {"UserID", "N001"}});

    // The coded diagnoses of the saved order of 126010 and of the sent one of 126014.
    const struct {
        const char *idNum, *code, *caseType, *description;
    } saved[] = {
        {"126010", "P36.9", "1", "NEONATAL SEPSIS, TREATED"},
        {"126010", "P59.9", "", "NEONATAL JAUNDICE"},
        {"126014", "P22.1", "1", "TRANSIENT TACHYPNEA OF THE NEWBORN"},
        {"126014", "Z38.0", "", "SINGLETON, BORN IN HOSPITAL"},
    };
    // order numbers each patient's diagnoses; it relies on each patient having exactly two rows,
    // listed one after the other.
    int order = 0;
    for (const auto &d : saved) {
        // From 0 this yields 1, 2, 1, 2, so the first row of each patient gets ORDERNUMBER 1 and
        // PRIMARYDIAGNOSIS Y.
        order = order % 2 + 1;
        insertRow(c, "PATIENT_DATA.TBPATIENTDIAGNOSIS",
                  {{"IDNUM", d.idNum}, {"DIAGNOSISID", d.code}, {"ORDERNUMBER", order}, {"PRIMARYDIAGNOSIS", order == 1 ? "Y" : "N"}});
        // The same code also goes to the per-patient ICD/RVS table with empty RVS fields; caseType
        // is 1 for each patient's first code and empty for the second.
        insertRow(c, "STATION.tbPxICDRVS",
                  {{"IDNUM", d.idNum}, {"CASETYPE", d.caseType}, {"ICD", d.code}, {"RVS", ""}, {"ICDDescription", d.description}, {"RVSDescription", ""}});
    }

    const char *severities[] = {"RESPIRATORY DISTRESS SYNDROME, MILD", "RESPIRATORY DISTRESS SYNDROME, MODERATE",
                                "RESPIRATORY DISTRESS SYNDROME, SEVERE"};
    // i runs 2 down to 0, so the severe row goes in first while DisplayOrder still gives mild 1,
    // moderate 2 and severe 3.
    for (int i = 2; i >= 0; --i)
        insertRow(c, "STATION.TBPHICSUBDESC", {{"CODE", "P22.0"}, {"SubDesc", severities[i]}, {"DisplayOrder", i + 1}});

    // Gives 126008 a computed date one hour before `now`.
    insertRow(c, "MEDICARE.TBMEDACTUAL", {{"IDNUM", "126008"}, {"ComputedDate", now.addSecs(-3600)}});
}

} // namespace server
