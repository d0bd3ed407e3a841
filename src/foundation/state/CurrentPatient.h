#pragma once
// The patient of the ward list's current row. Written by the ward list (shell/frmSearch);
// the chart's header loader refreshes the room and the dates.
#include <QDateTime>
#include <QString>

extern QString gCurrentHospNum;
extern QString gCurrentIdNum;
extern int gSelectedRow;
extern int gListRow;
extern QString gPatientName;
extern QString gPatientAddress;
extern QString gRoomClass;
extern QString gRoomId;
extern QString gRoomRate;
extern QDateTime gAdmissionDate;
extern QDateTime gDischargeDate;
extern QString gAccountNumber;
extern QString gAccountCompany;
extern QString gPatientType; // "I" in-patient, "O" out-patient ("B" admission numbers)

void resetCurrentPatient();
