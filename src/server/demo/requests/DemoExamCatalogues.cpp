/*
 * Builds the demo exam catalogues. It adds the laboratory sections and sets the exams already
 * present to active and common, except LB020. Then it adds new laboratory, X-ray and ultrasound
 * exams, and twelve other-revenue items in each of seven departments. Next it prices every exam
 * through price(), adds one HMO rate and the other departments' lines, and sets the exam flags of
 * 126012 and 126015. The bulk UPDATEs run before the inserts, so the new rows keep their own
 * Status and Common values. The pricing loop runs after all exam rows exist, so each of them gets
 * rates.
 */
#include "server/demo/requests/DemoExamCatalogues.h"
#include "platform/db/Connection.h"
#include "server/Rows.h"

namespace server {

namespace {

// Prices of the seven rate classes from a base price: A the cheapest ward, H the HMO rate.
void price(db::Connection &c, const QString &table, const QString &key, const QString &code, double base)
{
    // Table and key column are spliced into the SQL text; only the values and the code are bound.
    // A base of 400 gives A 400, B 440, C 500, D 560, E 640, F 320 and H 480.
    c.Execute(QStringLiteral("UPDATE BUILD_FILE.%1 SET RateA = ?, RateB = ?, RateC = ?, RateD = ?, RateE = ?, rateF = ?, "
                             "RateH = ? WHERE %2 = ?")
                  .arg(table, key),
              {base, base * 1.1, base * 1.25, base * 1.4, base * 1.6, base * 0.8, base * 1.2, code});
}

// One catalogue entry: status is 'A' or 'I', and common is 'Y' or 'N'.
struct Exam {
    const char *code, *name;
    const char *section; // laboratory only
    const char *status, *common;
};

} // namespace

void seedDemoExamCatalogues(db::Connection &c)
{
    // The four laboratory sections that the new laboratory exams refer to.
    for (const auto &[id, name] : {std::pair{"HEM", "HEMATOLOGY"}, {"CHE", "CLINICAL CHEMISTRY"}, {"MIC", "MICROBIOLOGY"},
                                   {"BB", "BLOOD BANK"}})
        insertRow(c, "BUILD_FILE.tbCoLabSection", {{"LabSectionID", id}, {"Description", name}});

    // The laboratory's first eight (with the profile LB010) come with the exam charges.
    c.Execute(QStringLiteral("UPDATE BUILD_FILE.tbCoLabExam SET Status = 'A', Common = 'Y', Unrestricted = 1"));
    // LB020 is the one existing laboratory exam left not common and restricted.
    c.Execute(QStringLiteral("UPDATE BUILD_FILE.tbCoLabExam SET Common = 'N', Unrestricted = 0 WHERE LabExamID = 'LB020'"));
    // LB033 is inactive, and LB032 is not common.
    const Exam lab[] = {
        {"LB030", "NEWBORN SCREENING", "CHE", "A", "Y"}, {"LB031", "C-REACTIVE PROTEIN", "CHE", "A", "Y"},
        {"LB032", "PLATELET COUNT", "HEM", "A", "N"},   {"LB033", "RETICULOCYTE COUNT", "HEM", "I", "Y"},
    };
    for (const Exam &e : lab)
        insertRow(c, "BUILD_FILE.tbCoLabExam", {{"LabExamID", e.code}, {"Description", e.name}, {"LabSectionID", e.section},
                                                {"Status", e.status}, {"Common", e.common}, {"Unrestricted", 1}});

    // This runs before the inserts below, so the inactive and not-common new exams keep their
    // values.
    c.Execute(QStringLiteral("UPDATE BUILD_FILE.tbCoXrayExam SET Status = 'A', Common = 'Y', Unrestricted = 1"));
    c.Execute(QStringLiteral("UPDATE BUILD_FILE.tbCoUltraExam SET Status = 'A', Common = 'Y', Unrestricted = 1"));
    const Exam xray[] = {
        {"XR003", "CHEST PA LATERAL", "", "A", "Y"},  {"XR004", "ABDOMEN SUPINE", "", "A", "Y"},
        {"XR005", "ABDOMEN UPRIGHT", "", "A", "Y"},   {"XR006", "SKULL AP LATERAL", "", "A", "N"},
        {"XR007", "PELVIS AP", "", "A", "Y"},         {"XR008", "BABYGRAM WITH CONTRAST", "", "A", "N"},
        {"XR009", "CLAVICLE", "", "A", "Y"},          {"XR010", "FEMUR AP LATERAL", "", "A", "N"},
        {"XR011", "SPINE AP LATERAL", "", "A", "N"},  {"XR012", "UPPER GI SERIES", "", "I", "Y"},
    };
    for (const Exam &e : xray)
        insertRow(c, "BUILD_FILE.tbCoXrayExam", {{"XrayExamID", e.code}, {"Description", e.name}, {"Isprocedure", 0},
                                                 {"Status", e.status}, {"Common", e.common}, {"Unrestricted", 1}});
    const Exam ultra[] = {
        {"US003", "ABDOMINAL ULTRASOUND", "", "A", "Y"}, {"US004", "RENAL ULTRASOUND", "", "A", "Y"},
        {"US005", "SPINAL ULTRASOUND", "", "A", "N"},     {"US006", "PYLORIC ULTRASOUND", "", "A", "Y"},
        {"US007", "ECHOCARDIOGRAM 2D", "", "A", "N"},     {"US008", "DOPPLER STUDY", "", "A", "N"},
        {"US009", "SCROTAL ULTRASOUND", "", "A", "N"},    {"US010", "THYROID ULTRASOUND", "", "A", "N"},
        {"US011", "CHEST ULTRASOUND", "", "A", "N"},      {"US012", "LIVER ULTRASOUND", "", "I", "Y"},
    };
    for (const Exam &e : ultra)
        insertRow(c, "BUILD_FILE.tbCoUltraExam", {{"UltraExamID", e.code}, {"Description", e.name}, {"Isprocedure", 0},
                                                  {"Status", e.status}, {"Common", e.common}, {"Unrestricted", 1}});

    // Each department has exactly twelve exam names, which matches the loop bound below.
    struct Department {
        const char *code, *name;
        const char *exams[12];
    };
    const Department departments[] = {
        {"PT", "PHYSICAL THERAPY", {"CHEST PHYSIOTHERAPY", "PASSIVE EXERCISE", "ORAL MOTOR STIMULATION", "POSITIONING",
                                    "SPLINTING", "INFANT MASSAGE", "NEURODEVELOPMENTAL THERAPY", "FEEDING THERAPY",
                                    "TORTICOLLIS STRETCHING", "HIP ABDUCTION", "GAIT ASSESSMENT", "SENSORY INTEGRATION"}},
        {"CT", "CT SCAN", {"CRANIAL CT PLAIN", "CRANIAL CT WITH CONTRAST", "CHEST CT", "ABDOMINAL CT", "TEMPORAL BONE CT",
                           "ORBIT CT", "SPINE CT", "PELVIC CT", "NECK CT", "SINUS CT", "CT ANGIOGRAPHY", "WHOLE BODY CT"}},
        {"PA", "PULMONARY", {"NEBULIZATION", "OXYGEN THERAPY", "CPAP SET-UP", "VENTILATOR CARE", "SUCTIONING",
                             "PULSE OXIMETRY", "ARTERIAL LINE CARE", "SURFACTANT ASSIST", "HIGH FLOW NASAL CANNULA",
                             "BLOOD GAS MONITORING", "INCENTIVE SPIROMETRY", "CHEST PERCUSSION"}},
        {"AU", "AUDIOMETRY", {"OTOACOUSTIC EMISSION", "AUDITORY BRAINSTEM RESPONSE", "TYMPANOMETRY", "HEARING SCREEN",
                              "ACOUSTIC REFLEX", "BEHAVIORAL AUDIOMETRY", "AUTOMATED ABR", "DIAGNOSTIC ABR",
                              "BONE CONDUCTION ABR", "STEADY STATE RESPONSE", "EAR CANAL CHECK", "FOLLOW-UP SCREEN"}},
        {"HS", "HEART STATION", {"ECG 12 LEADS", "2D ECHO", "HOLTER MONITORING", "RHYTHM STRIP", "DOPPLER ECHO",
                                 "FETAL ECHO REVIEW", "PERICARDIAL TAP ASSIST", "CARDIAC CONSULT", "BP MONITORING",
                                 "TRANSESOPHAGEAL ECHO", "EVENT MONITOR", "STRESS TEST"}},
        {"NU", "NUCLEAR MEDICINE", {"HIDA SCAN", "RENAL SCAN DMSA", "RENAL SCAN DTPA", "THYROID SCAN", "BONE SCAN",
                                    "GASTRIC EMPTYING", "MILK SCAN", "MECKEL SCAN", "LUNG PERFUSION", "BRAIN SPECT",
                                    "VOIDING CYSTOGRAPHY", "LIVER SPLEEN SCAN"}},
        {"NE", "NEUROLOGY", {"EEG ROUTINE", "EEG PROLONGED", "NERVE CONDUCTION", "EMG", "VISUAL EVOKED POTENTIAL",
                             "SOMATOSENSORY POTENTIAL", "CRANIAL ULTRASOUND REVIEW", "NEURO CONSULT", "AEEG MONITORING",
                             "SEIZURE WATCH", "HEAD CIRCUMFERENCE CHART", "DEVELOPMENTAL SCREEN"}},
    };
    for (const Department &d : departments) {
        // The code is the department code plus a two-digit index, e.g. PT01 to PT12. Only the
        // twelfth item is inactive. Common is 'N' when i is 0, 3, 6 or 9. Unrestricted is 0 when i
        // is 0, 4 or 8. The price is 400 + 50i, so PT01 costs 400 and PT12 costs 950.
        for (int i = 0; i < 12; ++i) {
            const QString code = QStringLiteral("%1%2").arg(QLatin1String(d.code)).arg(i + 1, 2, 10, QLatin1Char('0'));
            insertRow(c, "BUILD_FILE.tbCoOtherRevenue",
                      {{"OtherRevenueID", code}, {"OtherSectionID", d.code}, {"SectionID", d.code}, {"OtherRevenue", d.exams[i]},
                       {"Status", i == 11 ? "I" : "A"}, {"Common", i % 3 ? "Y" : "N"}, {"Unrestricted", i % 4 ? 1 : 0}});
            price(c, QStringLiteral("tbCoOtherRevenue"), QStringLiteral("OtherRevenueID"), code, 400.0 + 50 * i);
        }
    }
    // This prices every row in each table, including rows that existed before this function, in
    // code order. The base starts at 250 and rises by 75 per row: the first code gets 250, the
    // second 325, and so on.
    for (const auto &[table, key] : {std::pair{"tbCoLabExam", "LabExamID"}, {"tbCoXrayExam", "XrayExamID"}, {"tbCoUltraExam", "UltraExamID"}}) {
        const db::Recordset rs = c.Query(QStringLiteral("SELECT %1 AS Code FROM BUILD_FILE.%2 ORDER BY %1").arg(QLatin1String(key), QLatin1String(table)));
        double base = 250.0;
        for (db::Recordset r = rs; !r.IsEOF(); r.MoveNext(), base += 75)
            price(c, QLatin1String(table), QLatin1String(key), r["Code"].text(), base);
    }
    // A single HMO rate, for laboratory item LB001 in room class A.
    insertRow(c, "BUILD_FILE.tbCoHMORate", {{"RevenueID", "LB"}, {"ItemID", "LB001"}, {"RoomClassID", "A"}, {"HMORate", 210.0}});

    // Of these eleven lines, MI, MR, WC and EN get no exams in this function.
    const std::pair<const char *, const char *> lines[] = {
        {"PT", "PHYSICAL THERAPY"}, {"CT", "CT SCAN"}, {"PA", "PULMONARY"}, {"AU", "AUDIOMETRY"},
        {"NU", "NUCLEAR MEDICINE"}, {"HS", "HEART STATION"}, {"NE", "NEUROLOGY"}, {"MI", "MRI"},
        {"MR", "MAGNETIC RESONANCE ANGIOGRAPHY"}, {"WC", "WOMEN'S CARE MAMMOGRAPHY"}, {"EN", "ENDOSCOPY"},
    };
    for (const auto &[code, name] : lines)
        insertRow(c, "BUILD_FILE.tbCoOtherExamDepartment", {{"RevenueID", code}, {"ItemName", name}});

    // 126012 gets OkeyLab 0, while its other flags are left as they are.
    c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET OkeyLab = 0 WHERE IDNum = '126012'"));
    // Every exam flag of 126015 is cleared to NULL.
    c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET OkeyLab = NULL, OkeyXray = NULL, OkeyUltra = NULL, "
                             "OkeyPH = NULL, OkeyCS = NULL, OkeyCT = NULL, OkeyPT = NULL, OkeyHS = NULL, OkeyRTS = NULL, "
                             "OkeyAU = NULL, OkeyNU = NULL, OkeyMRI = NULL, OkeyMammo = NULL WHERE IDNum = '126015'"));
}

} // namespace server
