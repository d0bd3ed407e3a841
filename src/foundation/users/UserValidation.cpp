/*
 * Gives both sign-in dialogs their refusal wording and keyboard handling. A refusal is worded
 * after a second database question: whether the code belongs to the department. Three key handlers
 * are installed, one on the dialog and one on each box.
 */
#include "foundation/users/UserValidation.h"
#include "foundation/Globals.h"
#include "foundation/users/ValidationData.h"
#include "platform/ui/Keys.h"

#include <QDialog>
#include <QLineEdit>

QString UnauthorizedUserMessage()
{
    return QStringLiteral("Unauthorized User for this department(") + gStationCode.trimmed() + u'-' + gStationName.trimmed() + u')';
}

QString RefusedSignInMessage(const QString &userCode)
{
    // For example, a department user with a mistyped password gets the password message. An
    // unknown code gets the department message built from gStationCode and gStationName.
    return IsUserOfDepartment(userCode) ? QStringLiteral("The password is wrong.") : UnauthorizedUserMessage();
}

void SetSignInKeys(QDialog *dialog, QLineEdit *userCode, QLineEdit *password, std::function<void()> signIn)
{
    ui::Keys &keys = ui::Keys::of(dialog);
    keys.setPreview(true);
    keys.onKeyDown([dialog](int &key, int) {
        if (key == ui::KeyCode::Escape) {
            key = 0;
            dialog->reject();
        }
    });
    ui::Keys::of(userCode).onKeyDown([userCode](int &key, int) {
        if (key == ui::KeyCode::Return) {
            key = 0;
            // Return in the code box only moves focus on; it never starts a sign-in.
            ui::focusNext(userCode);
        }
    });
    ui::Keys::of(password).onKeyDown([signIn = std::move(signIn)](int &key, int) {
        if (key == ui::KeyCode::Return) {
            key = 0;
            signIn();
        }
    });
}
