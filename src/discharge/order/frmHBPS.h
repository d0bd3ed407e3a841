#pragma once
#include "discharge/order/DischargeOrderData.h"
#include "platform/ui/Forms.h"

#include <QDate>
#include <QVariant>
#include <array>

class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTextEdit;
class QTimeEdit;
class NoticeWatch;
struct NoticeButtons;

// "Discharge Order": the plain discharge order of the chart's admission (gCurrentChart as it
// was when the form loaded), sent to billing or revoked. exec() loads the notice; a load that
// fails shows the error notice and answers Rejected without showing. A send over an order
// another station sent since the load is refused naming who and when, and the form shows that
// order. A send that fails shows "Error While Saving
// Discharged Notice  " with the reason, saves nothing and keeps the nurse's entries.
class frmHBPS : public ui::Dialog {
    Q_OBJECT
public:
    QLabel *lblBaby = nullptr; // the baby the order is for, where no title bar shows
    frmHBPS();
    int exec() override;
    void done(int r) override;

    // Loads the admission's order (its notice, or today's proposal) and starts the status
    // watch. DbError reaches the caller.
    void Form_Load();
    // Reads the notice and loads it into the form; False when the admission has none.
    // DbError reaches the caller.
    bool Check_Notice();
    // The status kept by the last read of the notice, untrimmed ("" without a notice).
    QString strNoticeStatus;

    QDateEdit *dtpOrder;
    QTimeEdit *dtpOrderTime;
    QDateEdit *dtpBill;
    QTextEdit *txtMedDiagnosis;
    QLabel *lblMed;
    QTextEdit *txtMedicalFees;
    QTextEdit *txtRemarks;
    std::array<QRadioButton *, 2> optWithOperation{}; // Yes, No
    QDateEdit *dtpOperation;
    QTimeEdit *dtpOperTime;
    QTextEdit *txtOperation;
    std::array<QPushButton *, 2> Command1{}; // Send Final, Close
    QPushButton *cmdRevoke;
    QStatusBar *StatusBar1;
    std::array<QLabel *, 6> Panel{}; // USERID, code, BILLING DATE, date, NOTICE DATE, date
    NoticeWatch *Timer1;

private:
    // The trimmed status of the notice now; "" without one. DbError reaches the caller.
    QString ReadNoticeStatus();
    void setButtons(const NoticeButtons &b);
    void setOperation(bool with);
    void boundOrder();
    void boundBill();
    void boundOperation();
    void sendFinal();
    bool confirmAndValidate();
    void revoke();
    QDate today() const;

    QDate m_admissionDate;
    DischargeOrderMark m_loaded; // the order as the form last read it
    QString m_idNum, m_patientName; // the admission the form was opened for
    Admission m_admission;           // ... as read then: what its send and revoke hold to
    QVariant m_patientType;
    bool m_loading = false;
};

// The chart's "Send Discharge Order" and F9: shows the plain form modally.
void ShowHBPS();
