#pragma once
// The admission the chart shows. Written by the chart's header loader (chart/frmFinal).
#include <QString>

extern QString gExamRateClass;        // rate class of exam prices ("H", "S" + room class for HMO)
extern QString gAttendingDoctorCode;
extern QString gAttendingDoctor2Code;
extern QString gAdmittingDoctorCode;
extern QString gChartPatientAddress;
extern QString gPatientMembership;
extern QString gPatientAdmType;
extern QString gPatientPhilhealth;

void resetChartAdmission();
