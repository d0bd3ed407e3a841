#pragma once
#include <QString>
#include <functional>

class QDialog;
class QLineEdit;

// What both sign-in dialogs share besides the check itself (ValidationData.h).

// "Unauthorized User for this department(NIC-NEONATAL ICU)".
QString UnauthorizedUserMessage();
// Why the sign-in of `userCode` was refused: "The password is wrong." for a user of the
// department, else UnauthorizedUserMessage(). DbError reaches the caller.
QString RefusedSignInMessage(const QString &userCode);

// The keys of a sign-in dialog: Esc closes it, Enter in the code
// box goes on to the password, Enter in the password box signs in.
void SetSignInKeys(QDialog *dialog, QLineEdit *userCode, QLineEdit *password, std::function<void()> signIn);
