#pragma once
#include "platform/ui/Forms.h"

#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QTextEdit;
class QPushButton;
namespace ui { class FlexGrid; }

// The pick list of standard cancellation remarks. SelectedRemarks() is the remark picked in
// the last showing, "" when none was.
class frmCMRemarks : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmCMRemarks(QWidget *parent = nullptr);
    int exec() override;
    QString SelectedRemarks() const { return m_selected; }

    QLabel *lblDoctor;
    QGroupBox *fraMessage;
    ui::FlexGrid *mshFlexCMRemarks;
    QPushButton *imgLegend; // Exit

private:
    void LoadRemarks();
    void pick();
    QString m_selected;
};

// The nurse signs in again right before a write attributed to her. One attempt per showing.
//
//   auto &v = frmTransaction_UserValidation::instance();
//   v.setPostOrCancel(1);           // cancellation mode, for this showing only
//   v.exec();
//   if (gValidatedUserId.isEmpty()) ...   // refused or left with Esc
//
// Each showing starts with empty boxes (but for the same act asked again after a refused
// password: its user code and reason come back) and empties gValidatedUserId, gValidatedUserName and
// its own results. gValidationRemarks is emptied too, and in cancellation mode becomes the
// reason typed; a caller whose posting-mode save must carry a supervisor's approval
// ("Allowed ") calls setKeepRemarks(true) before that showing. PostOrCancel and KeepRemarks
// fall back to 0/false when the dialog closes.
class frmTransaction_UserValidation : public ui::Dialog, public ui::SingleInstance<frmTransaction_UserValidation> {
    Q_OBJECT
public:
    frmTransaction_UserValidation();
    int exec() override;
    void reject() override;

    qint16 PostOrCancel() const { return m_postOrCancel; }
    void setPostOrCancel(qint16 mode) { m_postOrCancel = mode; }
    bool KeepRemarks() const { return m_keepRemarks; }
    void setKeepRemarks(bool on) { m_keepRemarks = on; }
    // The most characters the reason keeps in the next showing (0: any length), as the
    // column the caller saves it to takes.
    void setRemarksLimit(int maxLength) { m_remarksLimit = maxLength; }
    // What the next showing signs for ("Revoking Assessment NU000501 ..."), shown above the
    // boxes so the nurse sees what she signs; "" (the default after each showing): nothing.
    void setSubject(const QString &text) { m_subject = text; }
    // The baby the next showing signs for, named in the prompt so a nurse with twins signs
    // for the right one; unset (the default after each showing): the prompt names no one.
    void setBaby(const QString &patientName, const QString &idNum);

    // The results of the last showing (the globals say the same).
    bool Accepted() const { return m_accepted; }
    QString ValidatedUserId() const { return m_userId; }
    QString ValidatedUserName() const { return m_userName; }
    QString Remarks() const { return m_remarks; }

    QLabel *lblPrompt;
    QLabel *lblSubject;
    QLineEdit *txtUserID;
    QLineEdit *txtAccessCode;
    QGroupBox *fraRemarks;
    QTextEdit *txtRemarks;
    QPushButton *Command1; // Search CM Remarks
    QPushButton *cmdOK;
    frmCMRemarks *CMRemarks;

private:
    void runCheck();
    void searchRemarks();
    void setLocked(bool locked);
    qint16 m_postOrCancel = 0;
    bool m_keepRemarks = false;
    int m_remarksLimit = 0;
    QString m_subject;
    QString m_baby;
    bool m_accepted = false;
    QString m_userId, m_userName, m_remarks;
    // what was typed in a showing whose password was refused, for the same act's next showing
    struct Refused {
        qint16 mode;
        QString subject, baby, userId, reason;
    };
    std::optional<Refused> m_refused;
};

// Shows the validation dialog once in the given mode; true when a nurse was accepted
// (gValidatedUserId set). `keepRemarks`: see setKeepRemarks(); `remarksLimit`: see
// setRemarksLimit().
bool ValidateUser(qint16 postOrCancel = 0, bool keepRemarks = false, int remarksLimit = 0);
// ValidateUser() for an act on one baby: the prompt names her.
bool ValidateUserFor(const QString &patientName, const QString &idNum, qint16 postOrCancel = 0, bool keepRemarks = false);
