/*
 * Fills the demo radiology results. It sets print details on the existing results of two
 * admissions in the X-ray, ultrasound and CT tables, and gives a patient a middle name with an
 * apostrophe. It then inserts five released results for admission 126015. The values include
 * apostrophes, an HTML interpretation and codes padded with spaces, and are stored as given.
 */
#include "server/DemoResults.h"
#include "platform/db/Connection.h"
#include "server/Rows.h"

namespace server {

namespace {

// One inserted result: its table, request number, exam code, hours before now of the request,
// reading doctor's code and interpretation.
struct Result {
    const char *table, *request, *item;
    int hoursAgo;
    const char *reader, *interpretation;
};

} // namespace

void seedDemoResults(db::Connection &c, const QDateTime &now)
{
    // The print details every released result carries; the code is stored padded, as the
    // radiology department keys it.
    for (const char *table : {"RADIOLOGY.tbXRResult", "RADIOLOGY.tbUlResult", "RADIOLOGY.tbCTResult"})
        c.Execute(QStringLiteral("UPDATE %1 SET TelNum = ?, ControlNum = 'C-' || RequestNum, RadCode = ?, "
                                 "Radiologist2 = ?, Remarks = '' WHERE IDNum IN ('126005', '126202B')")
                      .arg(QLatin1String(table)),
                  {QStringLiteral("(02) 8123-4567 loc. 210"), QStringLiteral("RAD-07  "), QStringLiteral("JOSE P. RIZAL, MD")});

    // The apostrophe goes in as a bound value, not as part of the SQL text.
    c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbMaster SET MiddleName = ? WHERE HospNum = 'H100015'"), {QStringLiteral("D'ANGELO")});
    const Result results[] = {
        {"RADIOLOGY.tbXRResult", "XR-0201", "XR003", 300, "D005", "Normal chest. The baby's heart size is within normal limits."},
        {"RADIOLOGY.tbXRResult", "XR-0214", "XR004", 120, "D002", "Nonspecific bowel gas pattern."},
        {"RADIOLOGY.tbUlResult", "US-0040", "US003", 200, "D005",
         "<html><body><p><b>IMPRESSION:</b> Normal abdominal ultrasound.</p><p>No free fluid.</p></body></html>"},
        {"RADIOLOGY.tbUlResult", "US-0041", "US099", 100, "D005", "Hips are located; alpha angles are normal."},
        {"RADIOLOGY.tbCTResult", "CT-0015", "CT01", 150, "D004", "Unremarkable plain cranial CT scan."},
    };
    // Each result is requested hoursAgo before now and reported six hours later: hoursAgo 300
    // gives a transaction 300 h back and a result 294 h back.
    for (const Result &r : results)
        insertRow(c, r.table,
                  {{"RequestNum", r.request}, {"IDNum", "126015"}, {"HospNum", "H100015"}, {"ItemCode", r.item},
                   {"TransDate", now.addSecs(-3600 * r.hoursAgo)}, {"ResultDate", now.addSecs(-3600 * (r.hoursAgo - 6))},
                   {"Radiologist", r.reader}, {"Interpretation", r.interpretation}, {"TelNum", "(02) 8123-4567 loc. 210"},
                   {"ControlNum", QStringLiteral("C-") + QLatin1String(r.request)}, {"RadCode", " RAD-11 "},
                   {"Radiologist2", "O'HARA, MARIA"}, {"Remarks", "Film released to the ward."}});
}

} // namespace server
