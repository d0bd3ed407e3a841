/*
 * Inserts test rows into the hospital's tables through server::insertRow, adding the rows they
 * depend on first. An admission or out-patient visit adds its patient and doctor when they are
 * missing, and an admission adds its room, which in turn adds its station and room class. The
 * exists() probe makes these dependent inserts happen only when needed, so several fixtures can
 * name the same patient, doctor or room. Nurse password hashes are cached for the whole run, and
 * the slip counter row is written through the owner connection.
 */
#include "support/Fixtures.h"
#include "support/TestDatabase.h"
#include "platform/db/Connection.h"
#include "server/Rows.h"
#include "components/Encryption.h"
#include "server/access/Passwords.h"

#include <QHash>

namespace fixtures {

// True when the one-placeholder query bound to `key` returns any row.
static bool exists(db::Connection &c, const QString &sql, const QString &key)
{
    return !c.Query(sql, {key}).isEmpty();
}

void addPatient(db::Connection &c, const PatientRow &p)
{
    server::insertRow(c, "PATIENT_DATA.tbMaster",
                      {{"HospNum", p.hospNum}, {"LastName", p.last}, {"FirstName", p.first}, {"MiddleName", p.middle},
                       {"Sex", p.sex}, {"BirthDate", p.birth}, {"AccountNum", p.account.isEmpty() ? p.hospNum : p.account}});
}

void addRoom(db::Connection &c, const QString &room, const QString &roomClass, const QString &station)
{
    // An existing room is left as it is, even when this call names a different class or station.
    if (exists(c, QStringLiteral("SELECT 1 FROM BUILD_FILE.tbCoRoom WHERE RoomID = ?"), room))
        return;
    // Only station NIC gets the name NEONATAL ICU; any other new station is named OTHER WARD.
    if (!exists(c, QStringLiteral("SELECT 1 FROM BUILD_FILE.tbCoStation WHERE StationID = ?"), station))
        server::insertRow(c, "BUILD_FILE.tbCoStation", {{"StationID", station}, {"Station", station == QLatin1String("NIC") ? "NEONATAL ICU" : "OTHER WARD"}});
    if (!exists(c, QStringLiteral("SELECT 1 FROM BUILD_FILE.tbCoRoomClass WHERE RoomClassID = ?"), roomClass))
        server::insertRow(c, "BUILD_FILE.tbCoRoomClass", {{"RoomClassID", roomClass}, {"Accomodation", "CLASS " + roomClass}});
    server::insertRow(c, "BUILD_FILE.tbCoRoom",
                      {{"RoomID", room}, {"StationID", station}, {"RoomClassID", roomClass}, {"RoomRate", 1500.0}, {"Status", 1}});
}

void addDoctor(db::Connection &c, const QString &code, const QString &last, const QString &first, const QString &middle)
{
    server::insertRow(c, "BUILD_FILE.tbCoDoctor", {{"DoctorID", code}, {"LastName", last}, {"FirstName", first}, {"MiddleName", middle}});
}

void addCompany(db::Connection &c, const QString &account, const QString &name, const QString &cls)
{
    server::insertRow(c, "BUILD_FILE.tbCoCompany", {{"AccountNum", account}, {"Company", name}, {"Class", cls}});
}

void addNurse(db::Connection &c, const QString &code, const QString &password, const QString &rights, const QString &last,
              const QString &first, const QString &middle)
{
    // Shared by every call in the process and keyed by the typed password, so each password's hash
    // is computed only once per run.
    static QHash<QString, QString> hashes; // hashing is slow on purpose: once per password per run
    if (!hashes.contains(password))
        hashes.insert(password, server::hashPassword(ScrambleText(QStringLiteral("E"), kScrambleKey, password)));
    // Initial takes the first letter of first, middle and last name: MARIA CRUZ SANTOS gives
    // "MCS".
    server::insertRow(c, "STATION.tbNurseUsers",
                      {{"EmployeeID", code}, {"LastName", last}, {"FirstName", first}, {"MiddleName", middle},
                       {"Initial", first.left(1) + middle.left(1) + last.left(1)}, {"Position", "STAFF NURSE"},
                       {"StationCode", "NIC"}, {"PasswordHash", hashes.value(password)}, {"Active", 1}});
    // Each nurse gets two department-access rows, NIC and NICU, whatever StationCode says.
    for (const char *dept : {"NIC", "NICU"})
        server::insertRow(c, "STATION.tbNurseDepartmentAccess", {{"EmployeeID", code}, {"DepartmentCode", dept}});
    server::insertRow(c, "STATION.tbNurseUserRights", {{"EmployeeID", code}, {"EmployeeRights", rights}});
}

void addStationSettings(db::Connection &c, const QString &clientName)
{
    server::insertRow(c, "PATIENT_DATA.tbHospitalInfo",
                      {{"Company", "TEST HOSPITAL"}, {"Address1", "1 Test Street"}, {"ClientName", clientName}, {"MTSServerName", "LOCAL"}});
    server::insertRow(c, "STATION.tbNursing_Settings", {{"isAllowNewBornEntry", 0}});
    // the counter row is the owner's: the role moves it only through the counter function
    testsupport::TestDatabase::asOwner(c, [](db::Connection &owner) {
        server::insertRow(owner, "STATION.tbNURChargeSlip", {{"ChargeSlip", 1234}, {"AssessmentNum", 1}});
    });
}

// The patient and the doctor a visit names, with defaults, when they are missing.
static void addVisitParties(db::Connection &c, const QString &hospNum, const QString &doctor)
{
    // A missing patient gets every PatientRow default except hospNum, so "H2" becomes DELA CRUZ,
    // BABY BOY.
    if (!exists(c, QStringLiteral("SELECT 1 FROM PATIENT_DATA.tbMaster WHERE HospNum = ?"), hospNum)) {
        PatientRow p;
        p.hospNum = hospNum;
        addPatient(c, p);
    }
    // A missing doctor is stored with last name DOCTOR and its code as first name: "D7" gives
    // DOCTOR, D7.
    if (!doctor.isEmpty() && !exists(c, QStringLiteral("SELECT 1 FROM BUILD_FILE.tbCoDoctor WHERE DoctorID = ?"), doctor))
        addDoctor(c, doctor, QStringLiteral("DOCTOR"), doctor);
}

// Empty text becomes a null QVariant rather than an empty string.
static QVariant orNull(const QString &s)
{
    return s.isEmpty() ? QVariant() : QVariant(s);
}

void addOutPatientVisit(db::Connection &c, const OutPatientRow &v)
{
    addVisitParties(c, v.hospNum, v.doctor);
    // An empty account falls back to the hospital number, as for an admission.
    server::insertRow(c, "PATIENT_DATA.tbOutPatient",
                      {{"IDNum", v.idNum}, {"HospNum", v.hospNum}, {"AdmDate", v.admitted}, {"DcrDate", v.dischargeDate},
                       {"BillingDate", v.billingDate}, {"AccountNum", v.account.isEmpty() ? v.hospNum : v.account},
                       {"Doctor1", orNull(v.doctor)}, {"LateCharges", 0}});
    // A history row is added only when a complaint or a diagnosis is given; whichever is empty is
    // passed as null.
    if (!v.complaint.isEmpty() || !v.diagnosis.isEmpty())
        server::insertRow(c, "PATIENT_DATA.tbOutpatientHistory",
                          {{"IDNum", v.idNum}, {"ChiefComplaint", orNull(v.complaint)}, {"Diagnosis1", orNull(v.diagnosis)}});
}

void setDepartmentFlags(db::Connection &c, const QVariant &flag)
{
    // No WHERE clause: every tbPatient2 row is changed, and QVariantList(8, flag) binds the same
    // value to all eight placeholders; admissions made with a null okeyNICU have no such row and
    // stay untouched.
    c.Execute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET OkeyPT = ?, OkeyCT = ?, OkeyRTS = ?, OkeyAU = ?, OkeyNU = ?, OkeyHS = ?, "
                             "OkeyMRI = ?, OkeyMammo = ?"),
              QVariantList(8, flag));
}

void addAdmission(db::Connection &c, const AdmissionRow &a)
{
    addVisitParties(c, a.hospNum, a.doctor);
    // Without a room, none is created and RoomID is passed as null.
    if (!a.room.isEmpty())
        addRoom(c, a.room, a.roomClass, a.station);
    server::insertRow(c, "PATIENT_DATA.tbPatient",
                      {{"IDNum", a.idNum}, {"HospNum", a.hospNum}, {"AdmDate", a.admitted}, {"DcrDate", a.dischargeDate},
                       {"BillingDate", a.billingDate}, {"RoomID", a.room.isEmpty() ? QVariant() : QVariant(a.room)},
                       {"RoomRate", 1500.0}, {"AccountNum", a.account.isEmpty() ? a.hospNum : a.account},
                       {"AttendingDr1", orNull(a.doctor)}});
    // OkeyNICU and OkeyPH always receive the same value.
    if (!a.okeyNICU.isNull())
        server::insertRow(c, "PATIENT_DATA.tbPatient2", {{"IDNum", a.idNum}, {"OkeyNICU", a.okeyNICU}, {"OkeyPH", a.okeyNICU}});
}

} // namespace fixtures
