/*
 * Builds the whole demo hospital inside one transaction. It writes hospital and station settings,
 * nurse rights, three nurses with password verifiers, stations, room classes and beds, companies,
 * doctors, diets, admission kinds, and nineteen in-patients with their master, admission and
 * history rows. It then hands off to each topic's seeding function. Every date is derived from
 * `now`, so the demo looks current on the day it is built. The topical seeders run after the rows
 * they refer to, and seedDemoCounters runs last, as its header requires.
 */
#include "server/demo/DemoHospital.h"
#include "server/demo/requests/DemoExamGate.h"
#include "server/demo/billing/DemoCdf.h"
#include "server/demo/DemoCounters.h"
#include "server/demo/billing/DemoChargeEditor.h"
#include "server/demo/requests/DemoLabForms.h"
#include "server/demo/requests/DemoPostedLabExams.h"
#include "server/demo/DemoChecks.h"
#include "server/demo/discharge/DemoDischarge.h"
#include "server/demo/billing/DemoExamCharges.h"
#include "server/demo/requests/DemoExamCatalogues.h"
#include "server/demo/requests/DemoInventory.h"
#include "server/demo/requests/DemoLogBook.h"
#include "server/demo/requests/DemoRequests.h"
#include "server/demo/DemoReports.h"
#include "server/demo/DemoPolls.h"
#include "server/demo/discharge/DemoDischargeSheet.h"
#include "server/demo/records/DemoFluid.h"
#include "server/demo/DemoRights.h"
#include "server/demo/DemoSearch.h"
#include "server/demo/chart/DemoSummary.h"
#include "server/demo/records/DemoAdministeredMeds.h"
#include "server/demo/results/DemoHeartResults.h"
#include "server/demo/billing/DemoAssessment.h"
#include "server/demo/billing/DemoCaseRateChecklist.h"
#include "server/demo/results/DemoResults.h"
#include "server/demo/results/DemoAutoPrint.h"
#include "server/demo/DemoStationReports.h"
#include "server/demo/chart/DemoVitalSigns.h"
#include "server/demo/chart/DemoNotes.h"
#include "server/demo/requests/DemoHemodialysis.h"
#include "server/demo/billing/DemoOxygen.h"
#include "server/demo/billing/DemoPostCharges.h"
#include "server/demo/requests/DemoReturns.h"
#include "server/demo/chart/DemoSchedule.h"
#include "server/demo/billing/DemoPackages.h"
#include "server/demo/discharge/DemoDischargeOrder.h"
#include "server/demo/billing/DemoCaseRate.h"
#include "server/demo/discharge/DemoDischargeDesk.h"
#include "server/demo/billing/DemoReceivable.h"
#include "server/demo/billing/DemoReceivable2.h"
#include "platform/db/Connection.h"
#include "server/access/Passwords.h"
#include "server/Rows.h"

#include <array>

namespace server {

namespace {

// One demo nurse: her code, her name, her position, her scrambled password and her rights string.
struct Nurse {
    const char *code, *last, *first, *middle, *initial, *position;
    const char *scrambled; // the password as the sign-in dialogs send it
    // Right ids from kRights, each preceded by '|'. N001 holds all 21 listed ids.
    const char *rights;
};

// Demo passwords: N001 "nicu", N002 "nurse", S001 "super" (scrambled with the client's key).
const Nurse kNurses[] = {
    {"N001", "SANTOS", "MARIA", "CRUZ", "MCS", "HEAD NURSE", "5B9855FD3D",
     "|1|2|3|4|5|6|9|10|11|12|13|16|17|18|19|20|21|22|28|29|38"},
    {"N002", "REYES", "ANA", "LOPEZ", "ALR", "STAFF NURSE", "5B98598E4CE5", "|1|3|10|11|16"},
    {"S001", "GARCIA", "ELENA", "DIAZ", "EDG", "NURSE SUPERVISOR", "5B9F42F713D1", "|1|2|3|10|22|29"},
};

// Right ids with the descriptions written to tbNurseUserSettings. The ids are not consecutive (no
// 7, 8, 14 or 15), and the nurses' rights strings use these ids.
const std::pair<const char *, const char *> kRights[] = {
    {"1", "Requests"}, {"2", "Cancel requested exams"}, {"3", "Post charges"}, {"4", "Discharge"},
    {"5", "Room transfer"}, {"6", "Diet and discharge order"}, {"9", "Assessment entry"},
    {"10", "View results"}, {"11", "Update patient profile"}, {"12", "Schedule operation"},
    {"13", "Receivable entry"}, {"16", "Print results"}, {"17", "Print statement of account"},
    {"18", "Detailed income report"}, {"19", "View statement of account"}, {"20", "Charge slip setting"},
    {"21", "Summary income report"}, {"22", "Revoke charges and assessments"}, {"28", "Program settings"},
    {"29", "Supervisory rights"}, {"38", "Revoke packages"},
};

// One admitted patient: `hosp` is the hospital number shared by tbMaster and tbPatient, and `id`
// is the admission number.
struct Baby {
    const char *hosp, *id, *last, *first, *middle, *sex;
    int ageDays;      // at admission: newborns are admitted on their birth day or soon after
    // Days before today the admission falls. It also sets the admission hour as 8 +
    // admittedDaysAgo % 10.
    int admittedDaysAgo;
    const char *room;
    const char *account; // empty: the patient's own account
    // Billed patients get a BillingDate two hours before now. The others get NULL.
    bool billed;
    // A cash-basis patient gets 0 in OkeyNICU, OkeyLab, OkeyXray and OkeyPH, and gets a deposit
    // remark.
    bool cashBasis;
    // A DoctorID from the doctors table below, written as both attending and admitting doctor.
    const char *dr;
};

// The order matters: a patient's position in this array picks its diet and its PHIC membership.
const Baby kBabies[] = {
    {"H100001", "126001", "DELA CRUZ", "BABY BOY", "MENDOZA", "M", 0, 1, "NICU-01", "", false, false, "D001"},
    {"H100002", "126002", "BAUTISTA", "BABY GIRL", "RAMOS", "F", 0, 2, "NICU-02", "C002", false, false, "D002"},
    {"H100003", "126003", "VILLANUEVA", "JOSE MIGUEL", "TAN", "M", 1, 3, "NICU-03", "", false, true, "D001"},
    {"H100004", "126004", "AQUINO", "BABY GIRL", "SORIANO", "F", 0, 4, "NICU-04", "C001", true, false, "D003"},
    {"H100005", "126005", "NAVARRO", "BABY BOY", "LIM", "M", 2, 5, "NICU-05", "", false, false, "D002"},
    {"H100006", "126006", "MERCADO", "SOFIA", "GO", "F", 0, 6, "NICU-06", "", false, true, "D004"},
    {"H100007", "126007", "CASTILLO", "BABY BOY", "REYES", "M", 0, 7, "NICU-07", "C003", false, false, "D001"},
    {"H100008", "126008", "FLORES", "BABY GIRL", "CRUZ", "F", 3, 8, "NICU-08", "", true, false, "D005"},
    {"H100009", "126009", "RIVERA", "GABRIEL", "SANTOS", "M", 0, 9, "NICU-09", "", false, false, "D003"},
    {"H100010", "126010", "TORRES", "BABY GIRL", "PASCUAL", "F", 0, 10, "NICU-10", "C002", false, false, "D002"},
    {"H100011", "126011", "GONZALES", "BABY BOY", "DIAZ", "M", 1, 11, "NICU-11", "", false, true, "D004"},
    {"H100012", "126012", "RAMIREZ", "ISABEL", "CORTEZ", "F", 0, 12, "NICU-12", "", false, false, "D001"},
    {"H100013", "126013", "DOMINGO", "BABY BOY", "VALDEZ", "M", 0, 13, "NICU-ISO1", "C001", false, false, "D005"},
    {"H100014", "126014", "SALAZAR", "BABY GIRL", "AGUILAR", "F", 2, 14, "NICU-ISO2", "", true, false, "D003"},
    {"H100015", "126015", "MARQUEZ", "LUCAS", "DE LEON", "M", 0, 15, "NICU-13", "", false, false, "D002"},
    {"H100016", "126016", "OCAMPO", "BABY GIRL", "MANALO", "F", 0, 16, "NICU-14", "", false, false, "D001"},
    {"H100017", "126017", "DE GUZMAN", "BABY BOY", "ROXAS", "M", 1, 18, "NICU-15", "C003", false, false, "D004"},
    // mothers on the maternity floor: listed under "All Patients" only
    {"H200001", "126101", "DELA CRUZ", "ROSARIO", "MENDOZA", "F", 9500, 2, "4W-01", "", false, false, "D006"},
    {"H200002", "126102", "BAUTISTA", "CARMEN", "RAMOS", "F", 11000, 3, "4W-02", "C002", false, false, "D006"},
};

} // namespace

void seedDemoHospital(db::Connection &c, const QDateTime &now)
{
    // Every insert and every seeder below runs under this transaction. It is committed only at the
    // end, after all of them return.
    db::Transaction t(c);
    insertRow(c, "PATIENT_DATA.tbHospitalInfo",
              {{"Company", "SAN ISIDRO MEDICAL CENTER"}, {"Address1", "123 Rizal Avenue, Quezon City"},
               {"Bygeneric", 1}, {"MTSServerName", "LOCAL"}, {"IsNursePrint", 1}, {"PhoneNum", "(02) 8123-4567"},
               {"ClientName", "DEMO"}, {"IsShowAmount", 1}, {"IsPrintChargeSlip", 1}, {"IsCutoffClearance", 0},
               {"CutoffClearanceTime", "17:00:00"}, {"IsAllowEntryOfReasonForCancellation", 1}, {"isstat", 0},
               {"CashStatRate", 30.0}, {"chargeStatRate", 0.0}, {"AllowZeroOnHand", 0}, {"HighAlert", 1},
               {"IsAllowNurseToDischarge", 1}});
    insertRow(c, "STATION.tbNursing_Settings",
              {{"NICUNoPreprinted", 1}, {"ValidateUnusedMedClearance", 0}, {"isAllowNewBornEntry", 1},
               {"ShowPrecautions", 1}, {"DOrderCaseRate", 1}, {"AdmMedsAdvQty", 0}, {"NoRoomTransfer", 0},
               {"NoRequestingAfterFinalNotice", 1}, {"PrintPHCSRequest", 1}, {"AppendDrugDescCharge", 0},
               {"AssessmentMaxItems", 0}, {"NurseResultDispositionOnly", 0}, {"PHICOneDay", 1},
               {"AutoBillingDate", 0}, {"EditVSByAuthor", 1}, {"VSAllowINC", 0}, {"AllowEditDeleteVitalSigns", 1},
               {"isBdayServerDateTime", 1}});
    // Setup values are stored as text in Field/value pairs, each with status "1".
    const std::pair<const char *, const char *> setup[] = {
        {"LiveServerIP", "db.hospital.local"}, {"CSlipFormat", "000000"},
        {"SystolicMax", "150"}, {"MaxRespiratoryRate", "120"}, {"NICUShowCF4", "1"},
    };
    for (const auto &[field, value] : setup)
        insertRow(c, "STATION.tbNurseSetup", {{"Field", field}, {"value", value}, {"status", "1"}});
    insertRow(c, "STATION.tbNURChargeSlip", {{"ChargeSlip", 1001}, {"AssessmentNum", 501}});

    // One settings row per entry of kRights, so every right named in a nurse's string has a
    // description.
    for (const auto &[id, desc] : kRights)
        insertRow(c, "STATION.tbNurseUserSettings", {{"ItemID", id}, {"Description", desc}, {"Status", "A"}});
    for (const Nurse &n : kNurses) {
        // The stored password is a verifier that hashPassword makes with a fresh salt. Its text
        // therefore differs on each build, while the demo passwords stay the same. This costs one
        // Argon2id run per nurse, at the cost setPasswordHashCost last chose.
        insertRow(c, "STATION.tbNurseUsers",
                  {{"EmployeeID", n.code}, {"LastName", n.last}, {"FirstName", n.first}, {"MiddleName", n.middle},
                   {"Initial", n.initial}, {"Position", n.position}, {"StationCode", "NIC"},
                   {"PasswordHash", hashPassword(QString::fromLatin1(n.scrambled))}, {"Active", 1}});
        // Each nurse gets access to both the NIC and the NICU department codes: six rows in all.
        for (const char *dept : {"NIC", "NICU"})
            insertRow(c, "STATION.tbNurseDepartmentAccess", {{"EmployeeID", n.code}, {"DepartmentCode", dept}});
        insertRow(c, "STATION.tbNurseUserRights", {{"EmployeeID", n.code}, {"EmployeeRights", n.rights}});
    }

    insertRow(c, "BUILD_FILE.tbCoStation", {{"StationID", "NIC"}, {"Station", "NEONATAL ICU"}});
    insertRow(c, "BUILD_FILE.tbCoStation", {{"StationID", "4W"}, {"Station", "4TH FLOOR WEST - MATERNITY"}});
    const std::pair<const char *, const char *> classes[] = {
        {"A", "WARD"}, {"B", "SEMI-PRIVATE"}, {"C", "PRIVATE"}, {"D", "ISOLATION"}};
    for (const auto &[id, name] : classes)
        insertRow(c, "BUILD_FILE.tbCoRoomClass", {{"RoomClassID", id}, {"Accomodation", name}});
    // beds 16 and 17 stand free for a transfer
    for (int i = 1; i <= 17; ++i) {
        // Bed classes by number: 1 to 8 are ward "A", 9 to 12 and 16 are semi-private "B", and 13
        // to 15 and 17 are private "C". For example, i = 16 fails `i <= 8` and takes "B".
        const char *cls = i <= 8 ? "A" : (i <= 12 || i == 16 ? "B" : "C");
        // The rate follows the same split as the class: 1500, 2500 or 3800. Bed 13 gives 3800, the
        // rate of the transfer request in DemoChecks.
        const double rate = i <= 8 ? 1500.0 : (i <= 12 || i == 16 ? 2500.0 : 3800.0);
        // The number is padded to two digits, so i = 7 gives NICU-07, the form the patients' rooms
        // use.
        insertRow(c, "BUILD_FILE.tbCoRoom",
                  {{"RoomID", QStringLiteral("NICU-%1").arg(i, 2, 10, QLatin1Char('0'))}, {"StationID", "NIC"},
                   {"RoomClassID", cls}, {"RoomRate", rate}, {"Description", QStringLiteral("NICU BED %1").arg(i)}, {"Status", 1}});
    }
    // The two isolation beds are class "D" at 4500.
    for (const char *iso : {"NICU-ISO1", "NICU-ISO2"})
        insertRow(c, "BUILD_FILE.tbCoRoom", {{"RoomID", iso}, {"StationID", "NIC"}, {"RoomClassID", "D"},
                                             {"RoomRate", 4500.0}, {"Description", "NICU ISOLATION"}, {"Status", 1}});
    // Three maternity rooms on station 4W. Only 4W-01 and 4W-02 are given a patient below.
    for (const char *r : {"4W-01", "4W-02", "4W-03"})
        insertRow(c, "BUILD_FILE.tbCoRoom", {{"RoomID", r}, {"StationID", "4W"}, {"RoomClassID", "C"},
                                             {"RoomRate", 3200.0}, {"Description", "MATERNITY"}, {"Status", 1}});

    // Accounts C001 to C003 are the ones the patients' `account` field names. C001 and C002 are
    // class "H", and C003 is "S".
    insertRow(c, "BUILD_FILE.tbCoCompany", {{"AccountNum", "C001"}, {"Company", "MEDICARD PHILIPPINES"}, {"Class", "H"}});
    insertRow(c, "BUILD_FILE.tbCoCompany", {{"AccountNum", "C002"}, {"Company", "PHILAM LIFE HMO"}, {"Class", "H"}});
    insertRow(c, "BUILD_FILE.tbCoCompany", {{"AccountNum", "C003"}, {"Company", "HOSPITAL EMPLOYEES"}, {"Class", "S"}});

    const std::array<std::array<const char *, 5>, 6> doctors = {{
        {"D001", "MACARAEG", "LORNA", "SY", "NEONATOLOGY"},
        {"D002", "BELTRAN", "RICARDO", "UY", "PEDIATRICS"},
        {"D003", "ESPINOSA", "CLARISSA", "ONG", "NEONATOLOGY"},
        {"D004", "FERNANDEZ", "ANTONIO", "CHUA", "PEDIATRIC CARDIOLOGY"},
        {"D005", "LAUREL", "MARISSA", "TIU", "PEDIATRICS"},
        {"D006", "PANGANIBAN", "ROBERTO", "YAP", "OBSTETRICS"},
    }};
    // Writes the six doctors D001 to D006 that the patients' `dr` field names.
    for (const auto &d : doctors)
        insertRow(c, "BUILD_FILE.tbCoDoctor",
                  {{"DoctorID", d[0]}, {"LastName", d[1]}, {"FirstName", d[2]}, {"MiddleName", d[3]}, {"Specialty", d[4]}});

    // The patient loop picks a diet by array position modulo 4. With four entries, the first
    // patient gets BF and the fifth gets BF again.
    const std::pair<const char *, const char *> diets[] = {
        {"BF", "BREASTFEEDING"}, {"MF", "MILK FORMULA"}, {"NPO", "NOTHING PER ORAL"}, {"OGT", "OROGASTRIC TUBE FEEDING"}};
    for (const auto &[id, name] : diets)
        insertRow(c, "BUILD_FILE.tbCoDiet", {{"DietID", id}, {"Diet", name}});
    // ID "1" goes to every newborn and "3" to every mother, as chosen by the adult test below.
    insertRow(c, "PATIENT_DATA.tbHowAdmitted", {{"HowAdmittedID", "1"}, {"Description", "BORN IN HOSPITAL"}});
    insertRow(c, "PATIENT_DATA.tbHowAdmitted", {{"HowAdmittedID", "2"}, {"Description", "TRANSFERRED IN"}});
    insertRow(c, "PATIENT_DATA.tbHowAdmitted", {{"HowAdmittedID", "3"}, {"Description", "WALK-IN"}});

    const QDate today = now.date();
    for (const Baby &b : kBabies) {
        // The date is today minus admittedDaysAgo, and the time is 8 + admittedDaysAgo % 10 hours
        // and 15 minutes. 126014 (14 days ago) is admitted at 12:15, and 126017 (18 days ago) at
        // 16:15.
        const QDateTime admitted(today.addDays(-b.admittedDaysAgo), QTime(8 + b.admittedDaysAgo % 10, 15));
        // Birth is ageDays before admission, minus one hour. 126003 (age 1, admitted 3 days ago at
        // 11:15) is born 4 days ago at 10:15.
        const QDateTime born = admitted.addDays(-b.ageDays).addSecs(-3600);
        // Only the two mothers, at 9500 and 11000 days, pass 365. All 17 newborns are at 0 to 3
        // days.
        const bool adult = b.ageDays > 365;
        // A newborn's MotherName is her middle name then last name: 126001 gets "MENDOZA DELA
        // CRUZ". A mother gets NULL and civil status "M". AccountNum is the company when `account`
        // is set, and otherwise the patient's own hospital number.
        insertRow(c, "PATIENT_DATA.tbMaster",
                  {{"HospNum", b.hosp}, {"LastName", b.last}, {"FirstName", b.first}, {"MiddleName", b.middle},
                   {"Sex", b.sex}, {"BirthDate", born}, {"BloodType", "O+"}, {"CivilStatusID", adult ? "M" : "S"},
                   {"HouseStreet", "45 Mabini St."}, {"Barangay", "San Roque"}, {"Town", "Quezon City"},
                   {"Province", "Metro Manila"}, {"BirthPlace", "Quezon City"},
                   {"MotherName", adult ? QVariant() : QVariant(QStringLiteral("%1 %2").arg(QLatin1String(b.middle), QLatin1String(b.last)))},
                   {"AccountNum", *b.account ? QVariant(b.account) : QVariant(b.hosp)}});
        // HospPlan is "C" for a company account and "P" otherwise. The room rate here is 3200 for
        // a 4W room and 1500 for any other room, whatever the bed's own rate.
        insertRow(c, "PATIENT_DATA.tbPatient",
                  {{"IDNum", b.id}, {"HospNum", b.hosp}, {"AdmDate", admitted},
                   {"BillingDate", b.billed ? QVariant(now.addSecs(-7200)) : QVariant()}, {"RoomID", b.room},
                   {"RoomRate", QString::fromLatin1(b.room).startsWith(QLatin1String("4W")) ? 3200.0 : 1500.0},
                   {"HowAdmittedID", adult ? "3" : "1"}, {"AccountNum", *b.account ? QVariant(b.account) : QVariant(b.hosp)},
                   {"HospPlan", *b.account ? "C" : "P"}, {"AttendingDr1", b.dr}, {"AdmittingDr", b.dr}, {"LateCharges", 0}});
        // `&b - kBabies` is the patient's index. PHICMembership is NULL when index % 3 is 0,
        // MEMBER when it is 1, and DEPENDENT when it is 2. 126005, at index 4, gets diet BF and
        // MEMBER. Only 126016 is VIP.
        insertRow(c, "PATIENT_DATA.tbPatient2",
                  {{"IDNum", b.id}, {"OkeyNICU", b.cashBasis ? 0 : 1}, {"OkeyLab", b.cashBasis ? 0 : 1},
                   {"OkeyXray", b.cashBasis ? 0 : 1}, {"OkeyUltra", 1}, {"OkeyPH", b.cashBasis ? 0 : 1}, {"OkeyCS", 1},
                   {"OkeyCT", 1}, {"OkeyPT", 1}, {"OkeyHS", 1}, {"OkeyRTS", 1}, {"OkeyAU", 1}, {"OkeyNU", 1},
                   {"OkeyMRI", 1}, {"OkeyMammo", 1}, {"PatientsMed", 0}, {"transplantID", "0"}, {"dialysisID", "0"},
                   {"VIP", QString::fromLatin1(b.id) == QLatin1String("126016") ? 1 : 0}, {"PatientClass", "P"}, {"DietID", diets[(&b - kBabies) % 4].first},
                   {"PHICMembership", (&b - kBabies) % 3 == 0 ? QVariant() : QVariant((&b - kBabies) % 3 == 1 ? "MEMBER" : "DEPENDENT")},
                   {"CashBasisRemarks", b.cashBasis ? QVariant("DEPOSIT REQUIRED.") : QVariant()}});
        // Diagnosis, complaint, height and weight take the mother's values when adult and the
        // newborn's values otherwise.
        insertRow(c, "PATIENT_DATA.tbPatientHistory",
                  {{"IDNum", b.id}, {"ADMDiagnosis", adult ? "G1P1 PREGNANCY UTERINE, TERM" : "PRETERM NEWBORN, RESPIRATORY DISTRESS"},
                   {"ChiefComplaint", adult ? "LABOR PAINS" : "DIFFICULTY OF BREATHING"},
                   {"Height", adult ? "158" : "48"}, {"Weight", adult ? "62" : "2.4"}});
    }
    // An out-patient (ER) visit of a discharged baby.
    insertRow(c, "PATIENT_DATA.tbOutPatient",
              {{"IDNum", "126201B"}, {"HospNum", "H100001"}, {"AdmDate", now.addSecs(-5400)}, {"AccountNum", "H100001"},
               {"Doctor1", "D002"}, {"LateCharges", 0}});
    // 126201B shares hospital number H100001 with in-patient 126001, so the visit belongs to the
    // same person.
    insertRow(c, "PATIENT_DATA.tbOutpatientHistory", {{"IDNum", "126201B"}, {"ChiefComplaint", "FEVER"}});
    // The topic seeders come after all the base rows, because they refer to the patients, nurses,
    // rooms and codes written above. seedDemoChecks, for one, runs after the patients, as its
    // header requires.
    seedDemoRights(c, now);
    seedDemoChecks(c, now);
    seedDemoExamCharges(c, now);
    seedDemoExamCatalogues(c);
    seedDemoRequests(c, now);
    seedDemoReports(c, now);
    seedDemoPolls(c, now);
    seedDemoDischargeSheet(c, now);
    seedDemoSearch(c, now);
    seedDemoVitalSigns(c, now);
    seedDemoNotes(c, now);
    seedDemoInventory(c, now);
    seedDemoLogBook(c, now);
    seedDemoHemodialysis(c, now);
    seedDemoSummary(c, now);
    seedDemoResults(c, now);
    seedDemoHeartResults(c, now);
    seedDemoAutoPrint(c, now);
    seedDemoAdministeredMeds(c, now);
    seedDemoFluid(c, now);
    seedDemoStationReports(c, now);
    seedDemoSchedule(c, now);
    seedDemoOxygen(c, now);
    seedDemoLabForms(c, now);
    seedDemoPostedLabExams(c, now);
    seedDemoPostCharges(c, now);
    seedDemoReturns(c, now);
    seedDemoCdf(c, now);
    // These seeders take no time, so their rows do not depend on `now`.
    seedDemoChargeEditor(c);
    seedDemoExamGate(c);
    seedDemoPackages(c);
    seedDemoDischarge(c, now);
    seedDemoDischargeOrder(c, now);
    seedDemoCaseRate(c, now);
    seedDemoDischargeDesk(c, now);
    seedDemoReceivable(c, now);
    seedDemoAssessment(c);
    seedDemoReceivableLookUps(c);
    seedDemoCaseRateChecklist(c, now);
    // Runs after every seeder that writes numbered demo rows, so it moves the counters past all of
    // them.
    seedDemoCounters(c);
    // The single commit for everything above. Nothing reaches it unless every insert and every
    // seeder has returned.
    t.commit();
}

} // namespace server
