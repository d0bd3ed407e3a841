/*
 * A dialog where a supervisor signs in to authorise a nurse's act. runSignIn checks the code and
 * password against the department, then checks the supervisory right for that person's code. Only
 * when both pass is the supervisor stored in the dialog and in gSupervisorId and the dialog
 * accepted. exec and reject both clear the supervisor fields, gSupervisorId and
 * gValidationRemarks. SupervisorSignIn shows the single instance once and answers from
 * gSupervisorId.
 */
#include "foundation/users/frmSupervisorAccessCode.h"
#include "foundation/ErrorNotice.h"
#include "foundation/Globals.h"
#include "foundation/users/UserRights.h"
#include "foundation/users/UserValidation.h"
#include "foundation/users/ValidationData.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MessageBox.h"
#include "foundation/users/RightCodes.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmSupervisorAccessCode::frmSupervisorAccessCode()
{
    setObjectName(QStringLiteral("frmSupervisorAccessCode"));
    setWindowTitle(QStringLiteral("Supervisor Access"));
    lblHeading = new QLabel(QStringLiteral("Supervisor Access"), this);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    QFont big = lblHeading->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.25);
    lblHeading->setFont(big);
    lblPrompt = new QLabel(QStringLiteral("Please sign in to validate user."), this);
    lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    txtUserID = new QLineEdit(this);
    txtUserID->setObjectName(QStringLiteral("txtUserID"));
    txtUserID->setMaxLength(20);
    txtUserID->setMinimumWidth(txtUserID->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 16);
    txtAccessCode = new QLineEdit(this);
    txtAccessCode->setObjectName(QStringLiteral("txtAccessCode"));
    txtAccessCode->setMaxLength(30);
    txtAccessCode->setEchoMode(QLineEdit::Password);
    cmdOption_0 = new QPushButton(QStringLiteral("OK"), this);
    cmdOption_0->setObjectName(QStringLiteral("cmdOption_0"));
    cmdOption_1 = new QPushButton(QStringLiteral("Close"), this);
    cmdOption_1->setObjectName(QStringLiteral("cmdOption_1"));
    // With autoDefault off, neither button is pressed by Enter. SetSignInKeys handles Enter
    // instead: in the code box it moves on, and in the password box it signs in.
    for (QPushButton *b : {cmdOption_0, cmdOption_1})
        b->setAutoDefault(false);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("User ID/Code"), txtUserID);
    form->addRow(QStringLiteral("User Password"), txtAccessCode);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOption_0);
    buttons->addWidget(cmdOption_1);
    auto *layout = new QVBoxLayout(this);
    // A fixed size keeps the dialog at its layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(lblHeading);
    layout->addWidget(lblPrompt);
    layout->addLayout(form);
    layout->addLayout(buttons);

    SetSignInKeys(this, txtUserID, txtAccessCode, [this] { runSignIn(); });
    connect(cmdOption_0, &QPushButton::clicked, this, &frmSupervisorAccessCode::runSignIn);
    connect(cmdOption_1, &QPushButton::clicked, this, &frmSupervisorAccessCode::reject);
}

int frmSupervisorAccessCode::exec()
{
    // Results are cleared before every showing, so the caller never reads a supervisor left over
    // from an earlier one.
    m_supervisorId.clear();
    m_supervisorName.clear();
    gSupervisorId.clear();
    gValidationRemarks.clear();
    txtUserID->clear();
    txtAccessCode->clear();
    txtUserID->setFocus();
    return ui::Dialog::exec();
}

void frmSupervisorAccessCode::reject()
{
    // reject runs both on Close and after a refused check, so every refusal leaves gSupervisorId
    // empty, which is what SupervisorSignIn tests.
    m_supervisorId.clear();
    m_supervisorName.clear();
    gSupervisorId.clear();
    gValidationRemarks.clear();
    ui::Dialog::reject();
}

void frmSupervisorAccessCode::runSignIn()
{
    try {
        const std::optional<SignedInPerson> person = CheckUserDepartmentAccess(txtUserID->text(), txtAccessCode->text());
        // A refused check empties gValidatedUserName, shows the reason, and closes through reject.
        if (!person) {
            gValidatedUserName.clear();
            ui::MsgBox(RefusedSignInMessage(txtUserID->text()), ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Notification"));
            reject();
            return;
        }
        // The sign-in check found the person: the name stays, refused or not; only
        // gSupervisorId tells the caller whether anyone approved.
        gValidatedUserName = person->name;
        // Passing the code with useGivenId 1 checks the person who just signed in, not the
        // logged-in nurse.
        if (!CheckUserRight(rights::Supervisory, person->code, 1)) {
            ui::MsgBox(QStringLiteral("Sorry, you don't have supervisory rights."), ui::Buttons::OK, ui::Icon::Information,
                       QStringLiteral("Notification"));
            reject();
            return;
        }
        m_supervisorName = person->name;
        // Both the member and the global get the code. Accepted() reads the member, while
        // SupervisorSignIn reads the global.
        gSupervisorId = m_supervisorId = person->code;
        gValidationRemarks = QStringLiteral("Allowed ");
        accept();
    } catch (const std::exception &e) {
        // Database errors from either check land here. Whatever was set before the throw stays:
        // for example, gValidatedUserName keeps the name if the rights read fails.
        ShowErrorNotice(e); // no supervisor; the dialog stays open for another try or Close
    }
}

bool SupervisorSignIn()
{
    frmSupervisorAccessCode::instance().exec();
    // The result is read from the global rather than from exec's return value, so any showing
    // ended by reject answers false.
    return !gSupervisorId.trimmed().isEmpty();
}
