#pragma once
#include "components/Component.h"

namespace components {

// Hubrane.Patient: the header of the returns windows, one admission at a time.
class clsPatient : public Component {
public:
    // True when the admission `idNum` (trimmed) exists: the members then describe it. False
    // leaves them as they were. DbError reaches the caller.
    bool LoadInfo(const QString &idNum);

    QString AdmissionNumber;
    QString HospitalNumber;
    QString StationID;
    QString Station;
    QString Patientname; // "LAST, FIRST MIDDLE"
    QString Doctor;      // the attending doctor, else the admitting one
    QString RoomNumber;
    QString Room;        // the room's accommodation
    QString Age;
    QString Sex;
};

} // namespace components
