#include "platform/ui/WaitNotice.h"
#include "platform/db/wait/StatementWait.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <memory>
#include <utility>
#include <vector>

namespace ui {

namespace {

bool isInput(QEvent::Type t)
{
    switch (t) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

// Input the window system queues is held by the event loop itself (ExcludeUserInputEvents);
// this holds what reaches a widget directly, which would otherwise act on the waiting window
// in the middle of its statement (a second Save pressed into the first).
class HeldInput : public QObject {
public:
    bool eventFilter(QObject *receiver, QEvent *e) override
    {
        // a key's shortcut (a button's Alt+letter) is sent by the program, not the window system
        if (!(e->spontaneous() && isInput(e->type())) && e->type() != QEvent::Shortcut)
            return false;
        m_held.emplace_back(QPointer<QObject>(receiver), std::unique_ptr<QEvent>(e->clone()));
        return true;
    }

    void release()
    {
        for (auto &[receiver, e] : std::exchange(m_held, {}))
            if (receiver)
                QCoreApplication::postEvent(receiver, e.release());
    }

private:
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> m_held;
};

QWidget *waitingWindow()
{
    QWidget *focus = QApplication::focusWidget();
    for (QWidget *w : {QApplication::activeModalWidget(), QApplication::activeWindow(), focus ? focus->window() : nullptr})
        if (w && w->isVisible())
            return w;
    // a dialog just closed (the sign-in before a save) hands the activation back only later
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && qobject_cast<QMainWindow *>(w))
            return w;
    return nullptr;
}

class WaitShown {
public:
    void began()
    {
        if (m_depth++ == 0)
            qApp->installEventFilter(&m_input);
    }

    void between(qint64 waitedMs)
    {
        if (waitedMs >= db::kWaitShownMs && !m_notice)
            show();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

    void ended()
    {
        if (m_depth == 0 || --m_depth > 0)
            return;
        delete m_notice;
        qApp->removeEventFilter(&m_input);
        m_input.release();
    }

private:
    void show()
    {
        QWidget *window = waitingWindow();
        if (!window)
            return;
        auto *notice = new QLabel(QStringLiteral("Waiting for the hospital server…"), window);
        notice->setObjectName(QLatin1String(kWaitNoticeName));
        notice->setFrameStyle(QFrame::Box | QFrame::Plain);
        notice->setMargin(8);
        notice->setAutoFillBackground(true);
        notice->setBackgroundRole(QPalette::ToolTipBase);
        notice->setForegroundRole(QPalette::ToolTipText);
        notice->adjustSize();
        notice->move((window->width() - notice->width()) / 2, window->height() - notice->height() - 24);
        notice->show();
        notice->raise();
        m_notice = notice;
    }

    int m_depth = 0;
    HeldInput m_input;
    QPointer<QLabel> m_notice;
};

} // namespace

void installWaitNotice()
{
    static WaitShown *shown = new WaitShown; // told until the program's very end
    db::setWaitObserver([](db::WaitStep step, qint64 waitedMs) {
        switch (step) {
        case db::WaitStep::Began: shown->began(); break;
        case db::WaitStep::Between: shown->between(waitedMs); break;
        case db::WaitStep::Ended: shown->ended(); break;
        }
    });
}

} // namespace ui
