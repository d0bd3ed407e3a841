/*
 * Defines every answer the order flows ask for. resetOrderAnswers returns each to its
 * nothing-answered value: strings empty, the flags false and the diagnosis menu action 0.
 */
#include "foundation/state/answers/OrderAnswers.h"

bool gMessageYes = false;
QString gOrderSchedule;
QString gOrderStat;
QString gOrderRemarks;
QString gOrderReason;
bool gOrderAMPickUp = false;
bool gOrderPortable = false;
QString gOrderRequestingDoctor;
QString gOrderOnCall;
bool gRemarksCancelled = false;
QString gOrderDept;
QString gOrderAmount;
QString gRequestingDoctorCode;
QString gRequestingDoctorName;
QString gRequestNum;
QString gReferenceNum;
qint16 gDiagnosisMenuAction = 0;

void resetOrderAnswers()
{
    gMessageYes = false;
    gOrderSchedule.clear();
    for (QString *t : {&gOrderStat, &gOrderRemarks, &gOrderReason, &gOrderRequestingDoctor, &gOrderOnCall, &gOrderDept, &gOrderAmount,
                       &gRequestingDoctorCode, &gRequestingDoctorName, &gRequestNum, &gReferenceNum})
        t->clear();
    // The chained assignment clears AM pick-up, portable and the cancelled flag together.
    gOrderAMPickUp = gOrderPortable = gRemarksCancelled = false;
    gDiagnosisMenuAction = 0;
}
