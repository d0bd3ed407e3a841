/*
 * Defines the ward list's current-patient globals. resetCurrentPatient empties every string and
 * sets both row indexes to 0.
 */
#include "foundation/state/CurrentPatient.h"

QString gCurrentHospNum;
QString gCurrentIdNum;
int gSelectedRow = 0;
int gListRow = 0;
QString gPatientName;
QString gPatientAddress;
QString gRoomClass;
QString gRoomId;
QString gRoomRate;
QDateTime gAdmissionDate;
QDateTime gDischargeDate;
QString gAccountNumber;
QString gAccountCompany;
QString gPatientType;

void resetCurrentPatient()
{
    for (QString *t : {&gCurrentHospNum, &gCurrentIdNum, &gPatientName, &gPatientAddress, &gRoomClass, &gRoomId,
                       &gRoomRate, &gAccountNumber, &gAccountCompany, &gPatientType})
        t->clear();
    gSelectedRow = gListRow = 0;
    // A default QDateTime is invalid, which stands for no date.
    gAdmissionDate = gDischargeDate = QDateTime();
}
