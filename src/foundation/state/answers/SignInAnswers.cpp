/*
 * Defines the sign-in and picker answers. resetSignInAnswers empties all six, which callers read
 * as refused or nothing picked.
 */
#include "foundation/state/answers/SignInAnswers.h"

QString gValidatedUserId;
QString gValidatedUserName;
QString gValidationRemarks;
QString gSupervisorId;
QString gPickedEmployeeId;
QString gPickedEmployeeName;

void resetSignInAnswers()
{
    for (QString *t : {&gValidatedUserId, &gValidatedUserName, &gValidationRemarks, &gSupervisorId,
                       &gPickedEmployeeId, &gPickedEmployeeName})
        t->clear();
}
