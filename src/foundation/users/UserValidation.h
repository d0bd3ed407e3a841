#pragma once
#include <QString>
#include <functional>

class QDialog;
class QLineEdit;

// What both sign-in dialogs share besides the check itself (ValidationData.h).

// "Unauthorized User for this department(NIC-NEONATAL ICU)".
QString UnauthorizedUserMessage();

// The keys of a sign-in dialog: no apostrophe anywhere, Esc closes it, Enter in the code
// box goes on to the password, Enter in the password box signs in.
void SetSignInKeys(QDialog *dialog, QLineEdit *userCode, QLineEdit *password, std::function<void()> signIn);
