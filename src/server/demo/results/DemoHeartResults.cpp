/*
 * Writes admission 126005's heart-station results, one ECG reading, and results of four other
 * departments. Each result's ResultDate is a fixed number of hours after its TransDate: four for
 * heart exams and three for the others. Null table fields become NULL columns. Three heart results
 * point at HS-0310 as their package request, and HS-0310 is stored with no form and empty texts.
 */
#include "server/demo/results/DemoHeartResults.h"
#include "platform/db/Connection.h"
#include "server/Rows.h"

namespace server {

namespace {

struct HeartResult {
    // form and package may be null; package holds the request number of the package the exam
    // belongs to.
    const char *request, *exam, *form, *package;
    int hoursAgo;
    const char *findings, *summary, *interpretation;
};

struct DepartmentResult {
    // department is the code written into the Department column; "PT" switches on the
    // rehabilitation columns.
    const char *department, *request, *exam;
    int hoursAgo;
    // formType, section and file may be null; section "B" also adds the nerve conduction and EMG
    // data.
    const char *result, *formType, *section, *file;
};

} // namespace

void seedDemoHeartResults(db::Connection &c, const QDateTime &now)
{
    const HeartResult heart[] = {
        {"HS-0301", "HS02", "A", nullptr, 90, "Situs solitus, levocardia. Small patent foramen ovale, left to right.",
         "", "Structurally normal heart except for a small PFO."},
        {"HS-0302", "HS05", "C", nullptr, 84, "Both common carotid arteries are patent with normal flow.",
         "Duplex: peak systolic velocities within normal limits.", "Normal carotid study."},
        {"HS-0303", "HS05", "D", nullptr, 80, "Femoral and popliteal arteries are patent.",
         "Duplex: triphasic waveforms throughout.", "Normal lower limb arterial study."},
        {"HS-0304", "HS05", "G", nullptr, 72, "Both renal arteries are visualised.", "Resistive index 0.70 on both sides.",
         "No renal artery stenosis."},
        {"HS-0305", "HS01", "I", nullptr, 60, "Sinus rhythm, rate 142 per minute.", "", "Normal ECG for age."},
        {"HS-0306", "HS07", "J", nullptr, 48, "Right heart pressures within normal limits.", "", "Normal hemodynamics."},
        {"HS-0307", "HS09", "N", nullptr, 40, "Blood pressure monitored for 24 hours.", "", "Normotensive."},
        {"HS-0310", "HS08", nullptr, nullptr, 30, "", "", ""},
        {"HS-0311", "HS02", " A ", "HS-0310", 30, "Normal chamber sizes; good biventricular function.", "", "Normal 2D echo."},
        {"HS-0312", "HS01", "I", "HS-0310", 30, "Sinus rhythm, rate 138 per minute.", "", "Normal ECG for age."},
        {"HS-0313", "HS05", "C", "HS-0310", 30, "Carotid arteries patent.", "Duplex: normal velocities.", "Normal carotid study."},
    };
    for (const HeartResult &h : heart)
        insertRow(c, "STATION.tbHeartResult",
                  {{"RequestNum", h.request}, {"IDNum", "126005"}, {"ExamID", h.exam},
                   {"FormType", h.form ? QVariant(QLatin1String(h.form)) : QVariant()},
                   {"PackageRequest", h.package ? QVariant(QLatin1String(h.package)) : QVariant()},
                   {"TransDate", now.addSecs(-3600 * h.hoursAgo)}, {"ResultDate", now.addSecs(-3600 * (h.hoursAgo - 4))},
                   {"AttendingDoctor", "D002"}, {"Cardiologist", "D004"}, {"Findings", h.findings}, {"Summary", h.summary},
                   {"Interpretation", h.interpretation}});
    // Kind "E" with the rate of HS-0305, the ECG whose result reads rate 142.
    insertRow(c, "STATION.tbHeartReading",
              {{"Kind", "E"}, {"RequestNum", "HS-0305"}, {"rhythm", "SINUS"}, {"atrial", "142"}, {"ventric", "142"},
               {"pwave", "NORMAL"}, {"pr_inter", "0.10"}, {"qrs", "0.06"}, {"st_seg", "ISOELECTRIC"}, {"twave", "UPRIGHT"},
               {"qt_inter", "0.28"}, {"interpret", "Normal ECG for age."}, {"ExamTime", "09:30 AM"}, {"ResidentID", "D003"},
               {"bp", "70/40"}, {"WT", "3.1"}});

    const DepartmentResult departments[] = {
        {"PT", "PT-0041", "PT01", 70, "Tolerated chest physiotherapy well; secretions cleared.", nullptr, nullptr, nullptr},
        {"NU", "NU-0012", "NU01", 66, "Prompt hepatic uptake with bowel excretion at 2 hours: no biliary atresia.", nullptr, nullptr, nullptr},
        {"PA", "PA-0020", "PA10", 20, "Compensated respiratory acidosis.", "A", nullptr, nullptr},
        {"NE", "NE-0031", "NE01", 56, "Normal background activity for age; no epileptiform discharges.", nullptr, "A", "EEG-26-0031"},
        {"NE", "NE-0032", "NE03", 50, "Normal nerve conduction and needle study.", nullptr, "B", "EMG-26-0032"},
    };
    for (const DepartmentResult &d : departments) {
        // Only the PT row gets the referral number, the initial evaluation and the endorsement.
        const bool rehab = QLatin1String(d.department) == QLatin1String("PT");
        insertRow(c, "STATION.tbDepartmentResult",
                  {{"Department", d.department}, {"RequestNum", d.request}, {"RefNum", rehab ? QVariant("REF-0041") : QVariant()},
                   {"IDNum", "126005"}, {"ExamID", d.exam}, {"TransDate", now.addSecs(-3600 * d.hoursAgo)},
                   {"ResultDate", now.addSecs(-3600 * (d.hoursAgo - 3))}, {"Doctor", "D005"}, {"Result", d.result},
                   {"InitialEvaluation", rehab ? QVariant("Increased secretions, fair cry.") : QVariant()},
                   {"Endorsement", rehab ? QVariant("Continue twice a day.") : QVariant()},
                   {"FormType", d.formType ? QVariant(QLatin1String(d.formType)) : QVariant()},
                   {"ChargeSlip", QStringLiteral("CS-") + QLatin1String(d.request).mid(3)},
                   {"Section", d.section ? QVariant(QLatin1String(d.section)) : QVariant()},
                   {"FileNumber", d.file ? QVariant(QLatin1String(d.file)) : QVariant()},
                   {"NCVData", d.section && *d.section == 'B' ? QVariant("Median motor: latency 2.1 ms, velocity 28 m/s.") : QVariant()},
                   {"EMGData", d.section && *d.section == 'B' ? QVariant("No spontaneous activity at rest.") : QVariant()}});
    }
}

} // namespace server
