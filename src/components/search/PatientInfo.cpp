/*
 * Fills the header fields of a returns window from one AdmissionRecord read. Every member is
 * copied from that record after it has loaded.
 */
#include "components/search/PatientInfo.h"
#include "components/search/PatientSearch.h"
#include "platform/db/DbError.h"

namespace components {

bool clsPatient::LoadInfo(const QString &idNum)
{
    if (!m_connection)
        throw db::DbError(db::DbError::Connect, QStringLiteral("The patient-info component has no connection."));
    // The record keeps the address of the component's connection pointer, so it reads through
    // whatever connection that pointer holds.
    AdmissionRecord a(&m_connection);
    // The assignments follow this check, so a missing admission leaves every member unchanged.
    if (!a.Load(idNum.trimmed()))
        return false;
    AdmissionNumber = a.IDNumber;
    HospitalNumber = a.HospitalNumber;
    StationID = a.Room.Station.Code;
    Station = a.Room.Station.Description;
    const PatientRecord &p = a.Patient;
    // The outer trim drops the trailing blank when there is no middle name: "DOE, ANN " becomes
    // "DOE, ANN".
    Patientname = (p.Lastname.trimmed() + QStringLiteral(", ") + p.FirstName.trimmed() + u' ' + p.MiddleName.trimmed()).trimmed();
    // The choice rests on the attending doctor's code being blank, not on a blank name.
    Doctor = a.AttendingDoctor1.Code.isEmpty() ? a.AdmittingDoctor.CompleteName : a.AttendingDoctor1.CompleteName;
    RoomNumber = a.Room.RoomID;
    Room = a.Room.Accomodation.Description;
    Age = a.Age();
    Sex = p.Sex;
    return true;
}

} // namespace components
