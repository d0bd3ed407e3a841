/*
 * Defines the eight admission strings, all empty at start; resetChartAdmission clears each one
 * through a single list of their addresses.
 */
#include "foundation/state/ChartAdmission.h"

QString gExamRateClass;
QString gAttendingDoctorCode;
QString gAttendingDoctor2Code;
QString gAdmittingDoctorCode;
QString gChartPatientAddress;
QString gPatientMembership;
QString gPatientAdmType;
QString gPatientPhilhealth;

void resetChartAdmission()
{
    // A new admission string must also be added to this list, or a reset leaves it holding the
    // previous value.
    for (QString *t : {&gExamRateClass, &gAttendingDoctorCode, &gAttendingDoctor2Code, &gAdmittingDoctorCode,
                       &gChartPatientAddress, &gPatientMembership, &gPatientAdmType, &gPatientPhilhealth})
        t->clear();
}
