/*
 * Inserts the exam, fee and package catalogues that exam requests and charge posting read. It then
 * changes three existing patients and posts a few bill, out-patient and stock card lines with
 * fixed slip numbers. The catalogue rows come straight from local tables, while the patient
 * updates touch only rows already present. All posted times are offsets back from now, so the
 * lines keep the same relative ages on every run.
 */
#include "server/demo/billing/DemoExamCharges.h"
#include "platform/db/Connection.h"
#include "server/Rows.h"

namespace server {

void seedDemoExamCharges(db::Connection &c, const QDateTime &now)
{
    // maxQty is left as an empty QVariant for every exam but the procedure LB020, which is capped
    // at 8.
    struct LabExam {
        const char *id, *name, *section, *stat;
        int procedure, openQuantity;
        QVariant maxQty;
    };
    // Only LB020 is flagged as a procedure with an open quantity; the stat column holds blank, N
    // or Y.
    const LabExam labExams[] = {
        {"LB001", "COMPLETE BLOOD COUNT", "HEM", "", 0, 0, {}},
        {"LB002", "BLOOD TYPING", "BB", "N", 0, 0, {}},
        {"LB003", "BLOOD CULTURE", "MIC", "", 0, 0, {}},
        {"LB004", "ARTERIAL BLOOD GAS", "CHE", "Y", 0, 0, {}},
        {"LB005", "BILIRUBIN TOTAL", "CHE", "", 0, 0, {}},
        {"LB006", "BILIRUBIN DIRECT", "CHE", "", 0, 0, {}},
        {"LB010", "NEONATAL JAUNDICE PROFILE", "CHE", "", 0, 0, {}},
        {"LB020", "BLOOD GLUCOSE MONITORING", "CHE", "", 1, 1, 8},
    };
    for (const LabExam &e : labExams)
        insertRow(c, "BUILD_FILE.tbCoLabExam",
                  {{"LabExamID", e.id}, {"Description", e.name}, {"LabSectionID", e.section}, {"stat", e.stat},
                   {"Isprocedure", e.procedure}, {"Openquantity", e.openQuantity}, {"MaxQty", e.maxQty}});
    using Pair = std::pair<const char *, const char *>;
    const Pair specimens[] = {{"BLD", "WHOLE BLOOD"}, {"SER", "SERUM"}, {"ART", "ARTERIAL BLOOD"}, {"CAP", "CAPILLARY BLOOD"}};
    for (const auto &[id, name] : specimens)
        insertRow(c, "BUILD_FILE.tbCoLabSpecimen", {{"SpecimenID", id}, {"Description", name}});
    // LB005 is linked to two specimens, serum and capillary blood, while LB002, LB003, LB010 and
    // LB020 get no specimen link.
    const Pair examSpecimens[] = {{"LB001", "BLD"}, {"LB004", "ART"}, {"LB005", "SER"}, {"LB005", "CAP"}, {"LB006", "SER"}};
    for (const auto &[exam, specimen] : examSpecimens)
        insertRow(c, "BUILD_FILE.tbCoLabExamSpecimen", {{"LabExamID", exam}, {"SpecimenID", specimen}});
    // SortOrder counts up from 1 in list order, so profile LB010 lists LB005, LB006 and LB002 as
    // 1, 2 and 3.
    int order = 0;
    for (const char *member : {"LB005", "LB006", "LB002"})
        insertRow(c, "BUILD_FILE.tbCoLabProfile", {{"ProfileID", "LB010"}, {"ExamID", member}, {"SortOrder", ++order}});

    insertRow(c, "BUILD_FILE.tbCoXrayExam", {{"XrayExamID", "XR001"}, {"Description", "CHEST AP"}, {"Isprocedure", 0}});
    // In both the X-ray and the ultrasound tables the second exam is a procedure with open
    // quantity capped at 2, and the first is not.
    insertRow(c, "BUILD_FILE.tbCoXrayExam",
              {{"XrayExamID", "XR002"}, {"Description", "BABYGRAM"}, {"Isprocedure", 1}, {"Openquantity", 1}, {"MaxQty", 2}});
    insertRow(c, "BUILD_FILE.tbCoUltraExam", {{"UltraExamID", "US001"}, {"Description", "CRANIAL ULTRASOUND"}, {"Isprocedure", 0}});
    insertRow(c, "BUILD_FILE.tbCoUltraExam", {{"UltraExamID", "US002"}, {"Description", "HIP ULTRASOUND"}, {"Isprocedure", 1},
                                              {"Openquantity", 1}, {"MaxQty", 2}});

    insertRow(c, "BUILD_FILE.tbExecPackageCode", {{"PackageID", "EXE01"}, {"Description", "EXECUTIVE NEWBORN CARE"}});
    // 126009's family is tagged VIP: the chart's title says so.
    c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET VIP = 1 WHERE IDNum = ?"), {QStringLiteral("126009")});
    // 126007 is marked special, while out-patient 126201B is set explicitly not special and given
    // rate type B.
    c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET IsSpecial = 1 WHERE IDNum = ?"), {QStringLiteral("126007")});
    c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbOutPatient SET IsSpecial = 0, RateType = 'B' WHERE IDNum = ?"),
              {QStringLiteral("126201B")});

    // D001's two fees have Status 1 and D004's has Status 0, so both status values appear.
    insertRow(c, "BUILD_FILE.tbCoDoctorBill", {{"DoctorID", "D001"}, {"Description", "NEONATAL RESUSCITATION"}, {"Amount", 5000.0}, {"Status", 1}});
    insertRow(c, "BUILD_FILE.tbCoDoctorBill", {{"DoctorID", "D001"}, {"Description", "DAILY VISIT"}, {"Amount", 1500.0}, {"Status", 1}});
    insertRow(c, "BUILD_FILE.tbCoDoctorBill", {{"DoctorID", "D004"}, {"Description", "CARDIAC CONSULT"}, {"Amount", 3000.0}, {"Status", 0}});
    // D002 and D005 each get the same five rate classes; class E is not among them.
    const std::pair<const char *, double> rates[] = {{"A", 800.0}, {"B", 1000.0}, {"C", 1500.0}, {"D", 1800.0}, {"F", 500.0}};
    for (const char *doctor : {"D002", "D005"})
        for (const auto &[cls, amount] : rates)
            insertRow(c, "BUILD_FILE.tbCoDoctorRate", {{"DoctorID", doctor}, {"RateClass", cls}, {"Amount", amount}});

    // PKG01 is priced for rate classes A to E, and PKG02 only for A to C.
    insertRow(c, "INVENTORY.tbInvPackage", {{"PackageID", "PKG01"}, {"Description", "NEWBORN CARE PACKAGE"}, {"RateA", 8500.0},
                                            {"RateB", 9500.0}, {"RateC", 11000.0}, {"RateD", 12500.0}, {"RateE", 14000.0}});
    insertRow(c, "INVENTORY.tbInvPackage", {{"PackageID", "PKG02"}, {"Description", "PHOTOTHERAPY PACKAGE"}, {"RateA", 3200.0},
                                            {"RateB", 3500.0}, {"RateC", 4000.0}});

    // Slips 1000 and earlier are used; the counter stands at 1001.
    insertRow(c, "BILLING.tbBillDailyBill", {{"IDNum", "126001"}, {"RefNum", "1000"}, {"RevenueID", "NU"}, {"ItemID", "NU01"},
                                             {"Quantity", 1}, {"Amount", 350.0}, {"TransDate", now.addSecs(-86400)}});
    // The out-patient line and the stock card lines use slips 0999 and 0998, which are also below
    // the counter.
    insertRow(c, "BILLING.tbBillOPDailyOut", {{"IDNum", "126201B"}, {"RefNum", "0999"}, {"RevenueID", "NU"}, {"ItemID", "NU01"},
                                              {"Quantity", 1}, {"Amount", 350.0}, {"TransDate", now.addSecs(-3600)}});
    // The issue of two MED1 units is stored as quantity -2.
    insertRow(c, "INVENTORY.tbInvStockcard", {{"IdNum", "126001"}, {"LocationID", "PH01"}, {"ItemID", "MED1"}, {"RefNum", "0998"},
                                              {"Quantity", -2}, {"TransDate", now.addSecs(-90000)}});
    // A credit memo on the same slip 0998 returns one unit with a positive quantity, 10000 seconds
    // (about 2.8 hours) after the issue.
    insertRow(c, "INVENTORY.tbInvStockcard", {{"IdNum", "126001"}, {"LocationID", "PH01"}, {"ItemID", "MED1"}, {"RefNum", "0998"},
                                              {"CreditMemoNum", "CM0001"}, {"Quantity", 1}, {"TransDate", now.addSecs(-80000)}});
}

} // namespace server
