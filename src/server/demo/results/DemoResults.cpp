/*
 * Adds result rows to the demo hospital inside the caller's transaction, opening none itself.
 * seedDemoResults first stamps print details on radiology results already stored for two
 * admissions and puts an apostrophe in one patient's middle name. It then inserts five radiology
 * results for admission 126015 and calls seedLaboratory last. seedLaboratory inserts its lab
 * sections and exams before the results that refer to them. Result and LabResult hold relative
 * times that are turned into timestamps from the one `now` passed in.
 */
#include "server/demo/results/DemoResults.h"
#include "platform/db/Connection.h"
#include "server/Rows.h"

namespace server {

namespace {

// One radiology result: its target table, request number, item code, hours before now it was
// requested, reading radiologist's code and interpretation, which may be HTML.
struct Result {
    const char *table, *request, *item;
    int hoursAgo;
    const char *reader, *interpretation;
};

// One laboratory result: admission, request and exam codes, day offset and clock hour it was
// resulted, result text, normal range (empty where none is given) and charge slip.
struct LabResult {
    const char *idNum, *request, *exam;
    int daysAgo, hour;
    const char *result, *normal, *slip;
};

// The laboratory results of 126001, one of them in every coloured section, and of 126002.
void seedLaboratory(db::Connection &c, const QDateTime &now)
{
    // The sections the result colours know that the catalogue lacked, each with one exam kept
    // off the request lists; and an exam of no section.
    const char *sections[][2] = {{"BC", "BLOOD CHEMISTRY"}, {"SER", "SEROLOGY"},        {"HIS", "HISTOPATHOLOGY"},
                                 {"MCB", "MICBIOLOGY"},     {"VIR", "VIROLOGY"},        {"CM", "CLINICAL MICROSCOPY"}};
    const char *exams[][3] = {{"LB041", "SODIUM", "BC"},          {"LB042", "VDRL", "SER"},
                              {"LB043", "PLACENTAL HISTOLOGY", "HIS"}, {"LB044", "GRAM STAIN", "MCB"},
                              {"LB045", "HEPATITIS B SURFACE ANTIGEN", "VIR"}, {"LB046", "URINALYSIS", "CM"},
                              {"LB049", "KLEIHAUER TEST", nullptr}};
    // Sections go in before the exams that refer to them by LabSectionID.
    for (const auto &s : sections)
        insertRow(c, "BUILD_FILE.tbCoLabSection", {{"LabSectionID", s[0]}, {"Description", s[1]}});
    // A nullptr section becomes a null QVariant, so LB049 has no LabSectionID.
    for (const auto &e : exams)
        insertRow(c, "BUILD_FILE.tbCoLabExam", {{"LabExamID", e[0]}, {"Description", e[1]},
                                                {"LabSectionID", e[2] ? QVariant(QLatin1String(e[2])) : QVariant()},
                                                {"Status", "I"}, {"Common", "N"}, {"Isprocedure", 0}});
    // LB005 appears four times on two slips, giving 126001 a series of one exam over two days.
    const LabResult results[] = {
        {"126001", "LR-1001", "LB001", 1, 7, "WBC 14.2", "9.0 - 30.0 x10^9/L", "CS-5001"},
        {"126001", "LR-1002", "LB002", 1, 7, "O POSITIVE", "", "CS-5001"},
        {"126001", "LR-1003", "LB005", 1, 8, "12.4", "< 12 mg/dL", "CS-5001"},
        {"126001", "LR-1004", "LB041", 1, 8, "138", "133 - 146 mmol/L", "CS-5001"},
        {"126001", "LR-1005", "LB042", 1, 8, "NON-REACTIVE", "NON-REACTIVE", "CS-5001"},
        {"126001", "LR-1006", "LB043", 1, 9, "Mature placenta, no chorioamnionitis", "", "CS-5001"},
        {"126001", "LR-1007", "LB044", 1, 9, "No organisms seen", "", "CS-5001"},
        {"126001", "LR-1008", "LB045", 1, 9, "NEGATIVE", "NEGATIVE", "CS-5001"},
        {"126001", "LR-1009", "LB046", 1, 10, "Yellow, clear; no cells", "", "CS-5001"},
        {"126001", "LR-1010", "LB049", 1, 10, "NEGATIVE", "", "CS-5001"},
        {"126001", "LR-1011", "LB005", 0, 6, "10.1", "< 12 mg/dL", "CS-5002"},
        {"126001", "LR-1012", "LB005", 0, 10, "9.8", "< 12 mg/dL", "CS-5002"},
        {"126001", "LR-1013", "LB005", 0, 11, "9.5", "< 12 mg/dL", "CS-5002"},
        {"126002", "LR-2001", "LB001", 1, 9, "WBC 11.0", "9.0 - 30.0 x10^9/L", "CS-6001"},
    };
    // Hours count from midnight of now's date, so they are clock hours rather than offsets from
    // now.
    const QDateTime today(now.date(), QTime(0, 0));
    for (const LabResult &r : results) {
        // Example: daysAgo 1 and hour 7 gives 07:00 yesterday; daysAgo 0 and hour 11 when now is
        // 09:30 would lie in the future, so now is stored instead.
        const QDateTime at = today.addDays(-r.daysAgo).addSecs(3600 * r.hour);
        insertRow(c, "LABORATORY.tbLabResult",
                  {{"RequestNum", r.request}, {"IDNum", r.idNum}, {"LabExamID", r.exam}, {"ResultDate", at > now ? now : at},
                   {"Result", r.result}, {"NormalValue", r.normal}, {"ChargeSlip", r.slip}, {"Verified", 1}, {"Printed", 0}});
    }
}

} // namespace

// The UPDATE reaches only rows already present for 126005 and 126202B, so it must run after they
// are seeded.
void seedDemoResults(db::Connection &c, const QDateTime &now)
{
    // The print details every released result carries; the code is stored padded, as the
    // radiology department keys it.
    for (const char *table : {"RADIOLOGY.tbXRResult", "RADIOLOGY.tbUlResult", "RADIOLOGY.tbCTResult"})
        c.Execute(QStringLiteral("UPDATE %1 SET TelNum = ?, ControlNum = 'C-' || RequestNum, RadCode = ?, "
                                 "Radiologist2 = ?, Remarks = '' WHERE IDNum IN ('126005', '126202B')")
                      .arg(QLatin1String(table)),
                  {QStringLiteral("(02) 8123-4567 loc. 210"), QStringLiteral("RAD-07  "), QStringLiteral("JOSE P. RIZAL, MD")});

    // The apostrophe is passed as a bound parameter, not spliced into the SQL.
    c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbMaster SET MiddleName = ? WHERE HospNum = 'H100015'"), {QStringLiteral("D'ANGELO")});
    const Result results[] = {
        {"RADIOLOGY.tbXRResult", "XR-0201", "XR003", 300, "D005", "Normal chest. The baby's heart size is within normal limits."},
        {"RADIOLOGY.tbXRResult", "XR-0214", "XR004", 120, "D002", "Nonspecific bowel gas pattern."},
        {"RADIOLOGY.tbUlResult", "US-0040", "US003", 200, "D005",
         "<html><body><p><b>IMPRESSION:</b> Normal abdominal ultrasound.</p><p>No free fluid.</p></body></html>"},
        {"RADIOLOGY.tbUlResult", "US-0041", "US099", 100, "D005", "Hips are located; alpha angles are normal."},
        {"RADIOLOGY.tbCTResult", "CT-0015", "CT01", 150, "D004", "Unremarkable plain cranial CT scan."},
    };
    // Example: hoursAgo 300 gives a request 300 hours before now and a result 294 hours before
    // now.
    for (const Result &r : results)
        insertRow(c, r.table,
                  {{"RequestNum", r.request}, {"IDNum", "126015"}, {"HospNum", "H100015"}, {"ItemCode", r.item},
                   {"TransDate", now.addSecs(-3600 * r.hoursAgo)}, {"ResultDate", now.addSecs(-3600 * (r.hoursAgo - 6))},
                   {"Radiologist", r.reader}, {"Interpretation", r.interpretation}, {"TelNum", "(02) 8123-4567 loc. 210"},
                   {"ControlNum", QStringLiteral("C-") + QLatin1String(r.request)}, {"RadCode", " RAD-11 "},
                   {"Radiologist2", "O'HARA, MARIA"}, {"Remarks", "Film released to the ward."}});
    seedLaboratory(c, now);
}

} // namespace server
