#pragma once
#include "platform/ui/Forms.h"

class QLabel;
class QLineEdit;
class QPushButton;

// A supervisor signs in at the nurse's workstation to authorise what the nurse may not do
// alone: the sign-in check followed by the supervisory right "29". One attempt per showing.
//
//   frmSupervisorAccessCode::instance().exec();
//   if (gSupervisorId.trimmed().isEmpty()) ...  // refused or closed
//
// Each showing starts with empty boxes and empties gSupervisorId and gValidationRemarks.
// Accepted: gSupervisorId is the supervisor's code, gValidationRemarks "Allowed ",
// gValidatedUserName the supervisor's name. A check that refuses empties gValidatedUserName;
// closing without a check leaves it. gValidatedUserId is never touched: a caller that hands
// the approval on copies gSupervisorId itself.
class frmSupervisorAccessCode : public ui::Dialog, public ui::SingleInstance<frmSupervisorAccessCode> {
    Q_OBJECT
public:
    frmSupervisorAccessCode();
    int exec() override;
    void reject() override;

    // The results of the last showing.
    bool Accepted() const { return !m_supervisorId.isEmpty(); }
    QString SupervisorId() const { return m_supervisorId; }
    QString SupervisorName() const { return m_supervisorName; }

    QLabel *lblHeading;
    QLabel *lblPrompt;
    QLineEdit *txtUserID;
    QLineEdit *txtAccessCode;
    QPushButton *cmdOption_0; // OK
    QPushButton *cmdOption_1; // Close

private:
    void runSignIn();
    QString m_supervisorId, m_supervisorName;
};

// Shows the supervisor sign-in once; true when a supervisor was accepted (gSupervisorId set).
bool SupervisorSignIn();
