#pragma once
#include <QString>
#include <functional>
#include <optional>

class QDialog;
class QLineEdit;

// The sign-in check both sign-in dialogs run.

// The department the check asks about: "NIC" for the clients KY and OMRA, else "NICU".
QString SignInDepartment();

struct SignedInPerson {
    QString code; // the user code as typed, trimmed
    QString name; // "LAST, FIRST MIDDLE"
};

// Asks the server whether the user code and password may sign in to the department. Both
// are trimmed; the password travels only scrambled, and both only as bound values, so a
// code with quotes or SQL in it is simply a wrong code. Nothing when refused; database
// errors reach the caller.
std::optional<SignedInPerson> CheckUserDepartmentAccess(const QString &userCode, const QString &password);

// "Unauthorized User for this department(NIC-NEONATAL ICU)".
QString UnauthorizedUserMessage();

// The keys of a sign-in dialog: no apostrophe anywhere, Esc closes it, Enter in the code
// box goes on to the password, Enter in the password box signs in.
void SetSignInKeys(QDialog *dialog, QLineEdit *userCode, QLineEdit *password, std::function<void()> signIn);
