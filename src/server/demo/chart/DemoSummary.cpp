/*
 * Seeds the rows a clinical summary reads for two babies: admission 126005 with its out-patient
 * visit 126202B the day before, and admission 126001. Whole pharmacy postings go through
 * issueFromPharmacy. The remaining issues are written straight to INVENTORY.tbInvStockcard, and
 * radiology results go into the X-ray, ultrasound and CT result tables. Every time is counted back
 * from now, so the rows stay in the recent past whenever the demo is built. It also updates
 * 126005's existing patient history row, so the admissions must already be seeded.
 */
#include "server/demo/chart/DemoSummary.h"
#include "platform/db/Connection.h"
#include "server/demo/requests/DemoPharmacyIssues.h"
#include "server/Rows.h"

namespace server {

namespace {

// A stock-card line written without a pharmacy posting; hoursAgo counts back from now to its
// TransDate.
struct SummaryIssue {
    const char *idNum, *hospNum, *item, *dosage;
    double quantity;
    int hoursAgo;
};

// A radiology result; table is the full name of the result table that receives the row, and
// hoursAgo dates the request.
struct SummaryResult {
    const char *table, *idNum, *hospNum, *request, *item;
    int hoursAgo;
    const char *interpretation;
};

} // namespace

void seedDemoSummary(db::Connection &c, const QDateTime &now)
{
    // Midnight of the current day, so the visit falls at a fixed clock time (10:00) six days back,
    // whatever time now is.
    const QDateTime today(now.date(), QTime(0, 0));
    // Baby NAVARRO (126005, admitted five days ago) came first to the ER the day before.
    const QDateTime visit = today.addDays(-6).addSecs(10 * 3600);
    // The visit lasts three hours, so the patient is discharged at 13:00 on the same day.
    insertRow(c, "PATIENT_DATA.tbOutPatient",
              {{"IDNum", "126202B"}, {"HospNum", "H100005"}, {"AdmDate", visit}, {"DcrDate", visit.addSecs(3 * 3600)},
               {"AccountNum", "H100005"}, {"Doctor1", "D002"}, {"LateCharges", 0}});
    insertRow(c, "PATIENT_DATA.tbOutpatientHistory", {{"IDNum", "126202B"}, {"ChiefComplaint", "JAUNDICE"}, {"Diagnosis1", "P59.9"}});
    c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatientHistory SET FinalDiagnosis = ? WHERE IDNum = ?"),
              {QStringLiteral("NEONATAL JAUNDICE; RESPIRATORY DISTRESS SYNDROME, RESOLVED"), QStringLiteral("126005")});

    // Whole hours from the visit to now, truncated. With now at 9:30 the gap is 143.5 hours, so
    // this is 143. Then sinceVisit - 1 dates a row 142 hours ago, which is 1.5 hours after the
    // visit began. In general such a row lands one to two hours into the three-hour visit.
    const int sinceVisit = int(visit.secsTo(now) / 3600);
    // The summary lists every issue; 126005's are whole pharmacy postings, so the medicines
    // form and the returns list them too. 126001's medicines are the administered-medicines
    // demo's and the ER visit's issue has no ward to be given on: both stay stock lines only.
    for (const PharmacyIssue &i : {PharmacyIssue{"126005", "H100005", "10001", "Q12", "S0500", 2, now.addSecs(-3600 * 110), "N001"},
                                   PharmacyIssue{"126005", "H100005", "10002", "OD", "S0500", 1, now.addSecs(-3600 * 108), "N001"},
                                   PharmacyIssue{"126005", "H100005", "10004", "Q8", "S0500", 3, now.addSecs(-3600 * 100), "N001"},
                                   PharmacyIssue{"126005", "H100005", "10001", "Q12", "S0500", 2, now.addSecs(-3600 * 86), "N001"},
                                   PharmacyIssue{"126005", "H100005", "10005", "PRN", "S0500", 1, now.addSecs(-3600 * 30), "N001"}})
        issueFromPharmacy(c, i);
    // The first line belongs to the ER visit and the other two to admission 126001.
    const SummaryIssue stockLines[] = {
        {"126202B", "H100005", "10003", "STAT", 1, sinceVisit - 1},
        {"126001", "H100001", "10003", "STAT", 1, 20},
        {"126001", "H100001", "10001", "Q12", 2, 12},
    };
    for (const SummaryIssue &i : stockLines)
        insertRow(c, "INVENTORY.tbInvStockcard",
                  {{"HospNum", i.hospNum}, {"IdNum", i.idNum}, {"LocationID", "PH01"}, {"ItemID", i.item}, {"RefNum", "S0500"},
                   {"Quantity", i.quantity}, {"RevenueID", "PH"}, {"DosageID", i.dosage}, {"UserID", "N001"},
                   {"TransDate", now.addSecs(-3600 * i.hoursAgo)}});

    // Each result is read four hours after its request. XR-0102, requested 104 hours ago, gets a
    // ResultDate 100 hours ago.
    const SummaryResult results[] = {
        {"RADIOLOGY.tbXRResult", "126202B", "H100005", "XR-0101", "XR003", sinceVisit - 1,
         "No active infiltrates. Heart and great vessels are within normal limits."},
        {"RADIOLOGY.tbXRResult", "126005", "H100005", "XR-0102", "XR003", 104,
         "Fine granular opacities in both lung fields with air bronchograms, consistent with hyaline membrane disease."},
        {"RADIOLOGY.tbXRResult", "126005", "H100005", "XR-0107", "XR003", 40, "Interval clearing of both lung fields."},
        {"RADIOLOGY.tbUlResult", "126005", "H100005", "US-0033", "US003", 72,
         "Liver, gallbladder, spleen and kidneys are unremarkable. No ascites."},
        {"RADIOLOGY.tbCTResult", "126005", "H100005", "CT-0009", "CT01", 60,
         "No intracranial hemorrhage. Ventricles are normal in size."},
    };
    // All results name radiologist D005 and take their item code from the table above.
    for (const SummaryResult &r : results)
        insertRow(c, r.table,
                  {{"RequestNum", r.request}, {"IDNum", r.idNum}, {"HospNum", r.hospNum}, {"ItemCode", r.item},
                   {"TransDate", now.addSecs(-3600 * r.hoursAgo)}, {"ResultDate", now.addSecs(-3600 * (r.hoursAgo - 4))},
                   {"Radiologist", "D005"}, {"Interpretation", r.interpretation}});
}

} // namespace server
