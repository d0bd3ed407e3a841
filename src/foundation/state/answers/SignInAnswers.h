#pragma once
// Answers of the sign-in dialogs and the employee picker. Written by the validation dialog
// (users/frmTransaction_UserValidation), the supervisor sign-in (users/frmSupervisorAccessCode)
// and the nurse picker (users/frmUser).
#include <QString>

extern QString gValidatedUserId;   // the nurse the validation dialog accepted; "" when refused
extern QString gValidatedUserName;
extern QString gValidationRemarks; // the reason typed in cancellation mode
extern QString gSupervisorId;      // the supervisor who signed in; "" when refused
extern QString gPickedEmployeeId;
extern QString gPickedEmployeeName;

void resetSignInAnswers();
