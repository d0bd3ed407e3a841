#pragma once
// The status letters of a discharge order notice and what each allows an order form, and the
// one-second watch that closes a form once billing has forwarded the processing sheet.
#include <QObject>
#include <QString>
#include <functional>

class QDialog;
class QTimer;

// Letters: S saved as preliminary, F final order sent, P processed by billing, Y processing
// sheet forwarded, R revoked.
struct NoticeButtons {
    bool send = true;        // "&Send Final Discharge Notice to Billing"
    bool revoke = false;     // "&Revoke Discharge Order"
    bool noticeDate = false; // the status bar shows the notice date
};
// The plain form's buttons for a notice's status, trimmed: "P" first, then "F", then "R"
// (revoked: a new order may be sent, nothing revoked); any other letter is taken as "S".
NoticeButtons noticeButtons(const QString &status);
// The buttons while the admission has no notice.
inline NoticeButtons noNoticeButtons() { return {}; }

// Once a second, compares the status the form last read (exactly, untrimmed) with "Y"; then
// stops, shows "The patient`s processing sheet has been forwarded to Billing." and closes the
// form. It reads no database. Stops itself before the message, so it is shown once even
// while another box of the form is up.
class NoticeWatch : public QObject {
    Q_OBJECT
public:
    NoticeWatch(QDialog *form, std::function<QString()> keptStatus);
    void start();
    void stop();
    bool isActive() const;

private:
    void tick();
    QDialog *m_form;
    std::function<QString()> m_status;
    QTimer *m_timer;
};
