#include "foundation/users/UserValidation.h"
#include "platform/ui/Keys.h"

#include <QDialog>
#include <QLineEdit>
#include "components/Encryption.h"
#include "foundation/Globals.h"
#include "foundation/SharedConnection.h"
#include "platform/db/Connection.h"

QString SignInDepartment()
{
    return gClientName == u"KY" || gClientName == u"OMRA" ? QStringLiteral("NIC") : QStringLiteral("NICU");
}

std::optional<SignedInPerson> CheckUserDepartmentAccess(const QString &userCode, const QString &password)
{
    const QString code = userCode.trimmed();
    const QString scrambled = ScrambleText(QStringLiteral("E"), kScrambleKey, password.trimmed()).trimmed();
    db::Recordset rs = SharedConnection().Call(QStringLiteral("STATION.sp_Check_User_Department_Access"),
                                               {code, scrambled, SignInDepartment()});
    if (rs.IsEOF())
        return std::nullopt;
    return SignedInPerson{code, rs["Lastname"].text() + QStringLiteral(", ") + rs["FirstName"].text() + u' '
                                    + rs["MiddleName"].text()};
}

QString UnauthorizedUserMessage()
{
    return QStringLiteral("Unauthorized User for this department(") + gStationCode.trimmed() + u'-' + gStationName.trimmed() + u')';
}

void SetSignInKeys(QDialog *dialog, QLineEdit *userCode, QLineEdit *password, std::function<void()> signIn)
{
    ui::Keys &keys = ui::Keys::of(dialog);
    keys.setPreview(true);
    keys.setDropApostrophe(true);
    keys.onKeyDown([dialog](int &key, int) {
        if (key == ui::KeyCode::Escape) {
            key = 0;
            dialog->reject();
        }
    });
    ui::Keys::of(userCode).onKeyDown([userCode](int &key, int) {
        if (key == ui::KeyCode::Return) {
            key = 0;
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
