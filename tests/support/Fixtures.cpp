#include "support/Fixtures.h"
#include "platform/db/Connection.h"
#include "server/Rows.h"

namespace fixtures {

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
    if (exists(c, QStringLiteral("SELECT 1 FROM BUILD_FILE.tbCoRoom WHERE RoomID = ?"), room))
        return;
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

void addAdmission(db::Connection &c, const AdmissionRow &a)
{
    if (!exists(c, QStringLiteral("SELECT 1 FROM PATIENT_DATA.tbMaster WHERE HospNum = ?"), a.hospNum)) {
        PatientRow p;
        p.hospNum = a.hospNum;
        addPatient(c, p);
    }
    if (!a.room.isEmpty())
        addRoom(c, a.room, a.roomClass, a.station);
    if (!a.doctor.isEmpty() && !exists(c, QStringLiteral("SELECT 1 FROM BUILD_FILE.tbCoDoctor WHERE DoctorID = ?"), a.doctor))
        addDoctor(c, a.doctor, QStringLiteral("DOCTOR"), a.doctor);
    server::insertRow(c, "PATIENT_DATA.tbPatient",
                      {{"IDNum", a.idNum}, {"HospNum", a.hospNum}, {"AdmDate", a.admitted}, {"DcrDate", a.dischargeDate},
                       {"BillingDate", a.billingDate}, {"RoomID", a.room.isEmpty() ? QVariant() : QVariant(a.room)},
                       {"RoomRate", 1500.0}, {"AccountNum", a.account.isEmpty() ? a.hospNum : a.account},
                       {"AttendingDr1", a.doctor.isEmpty() ? QVariant() : QVariant(a.doctor)}});
    if (!a.okeyNICU.isNull())
        server::insertRow(c, "PATIENT_DATA.tbPatient2", {{"IDNum", a.idNum}, {"OkeyNICU", a.okeyNICU}, {"OkeyPH", a.okeyNICU}});
}

} // namespace fixtures
