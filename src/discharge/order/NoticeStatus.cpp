/*
 * Maps a notice status to the order form's buttons. Also drives a one-second timer that closes the
 * form once the status the form keeps reads "Y".
 */
#include "discharge/order/NoticeStatus.h"
#include "platform/ui/MessageBox.h"

#include <QDialog>
#include <QTimer>

NoticeButtons noticeButtons(const QString &status)
{
    const QString s = status.trimmed();
    if (s == u"P")
        return {false, false, true};
    if (s == u"F")
        return {true, true, true};
    if (s == u"R") // a revoked order leaves the admission free for a new one
        return {true, false, false};
    // Any other status, "S", "Y" or "" among them, allows send and revoke without a notice date.
    return {true, true, false};
}

NoticeWatch::NoticeWatch(QDialog *form, std::function<QString()> keptStatus)
    : QObject(form), m_form(form), m_status(std::move(keptStatus)), m_timer(new QTimer(this))
{
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &NoticeWatch::tick);
}

void NoticeWatch::start() { m_timer->start(); }
void NoticeWatch::stop() { m_timer->stop(); }
bool NoticeWatch::isActive() const { return m_timer->isActive(); }

void NoticeWatch::tick()
{
    if (m_status() != u"Y")
        return;
    // Stopped before the modal box, whose wait would otherwise let further ticks show it again.
    m_timer->stop();
    ui::MsgBox(QStringLiteral("The patient`s processing sheet has been forwarded to Billing."), ui::Buttons::OK,
               ui::Icon::Information, QStringLiteral("Notification"));
    m_form->reject();
}
