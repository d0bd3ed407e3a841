#pragma once
// What the nurse meets while a statement of the program waits (for another station's rows,
// or for a server that fell silent): read from the wait observer, beside the program's own.
#include "platform/db/wait/StatementWait.h"
#include "platform/ui/WaitNotice.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace roads::shell {

class WaitWatch : public QObject {
public:
    // At the first pause of the wait, `window` is asked to repaint and `keys` are typed into
    // `box`; `box` is read again right after, while the wait goes on.
    WaitWatch(QWidget *window, QLineEdit *box, QString keys)
        : m_window(window), m_box(box), m_keys(std::move(keys)), m_program(db::waitObserver())
    {
        qApp->installEventFilter(this);
        db::setWaitObserver([this](db::WaitStep step, qint64 waitedMs) {
            told(step);
            if (m_program)
                m_program(step, waitedMs);
        });
    }
    ~WaitWatch() override
    {
        db::setWaitObserver(m_program);
        qApp->removeEventFilter(this);
    }

    int pauses = 0;
    bool paintedWhileWaiting() const { return m_paintsAtEnd > m_paintsAtFirst && m_paintsAtFirst >= 0; }
    bool noticeShown = false;   // "Waiting for the hospital server…" on the window when the wait ended
    QString boxWhileWaiting;    // what `box` held right after the keys were typed

    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && o->isWidgetType() && static_cast<QWidget *>(o)->window() == m_window)
            ++m_paints;
        return false;
    }

private:
    void told(db::WaitStep step)
    {
        if (step == db::WaitStep::Between && pauses++ == 0) {
            m_paintsAtFirst = m_paints;
            m_window->update();
            QTest::keyClicks(m_box, m_keys);
            boxWhileWaiting = m_box->text();
        } else if (step == db::WaitStep::Ended) {
            m_paintsAtEnd = m_paints;
            const auto *notice = m_window->findChild<QLabel *>(QLatin1String(ui::kWaitNoticeName));
            noticeShown = notice && notice->isVisible() && notice->text() == QStringLiteral("Waiting for the hospital server…");
        }
    }

    QWidget *m_window;
    QLineEdit *m_box;
    QString m_keys;
    db::WaitObserver m_program;
    int m_paints = 0, m_paintsAtFirst = -1, m_paintsAtEnd = -1;
};

} // namespace roads::shell
