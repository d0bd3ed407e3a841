#pragma once
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QApplication>
#include <functional>

namespace testsupport {

// Runs `act` once the modal loop of `d` is up, then closes `d` (reject) if it is still open,
// so a test never hangs on a dialog that stayed open. The dialog is made the active window
// first, as a nurse's click would, so typed keys reach it.
inline void whenShown(QDialog &d, std::function<void()> act)
{
    QTimer::singleShot(0, &d, [&d, act = std::move(act)] {
        d.activateWindow();
        if (QTest::qWaitForWindowActive(&d))
            act();
        else
            QTest::qFail("the dialog never became the active window", __FILE__, __LINE__);
        if (d.isVisible())
            d.reject();
    });
}

// Runs `act` once the next modal loop is up; `act` finds the window itself
// (QApplication::activeModalWidget()).
inline void whenShown(std::function<void()> act)
{
    QTimer::singleShot(0, std::move(act));
}

// Hands the active modal window (visible) to `answer` every few milliseconds while it lives,
// for tests whose press opens dialogs in turn.
class ModalPoll {
public:
    explicit ModalPoll(std::function<void(QWidget *)> answer)
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [answer = std::move(answer)] {
            QWidget *w = QApplication::activeModalWidget();
            if (w && w->isVisible())
                answer(w);
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
};

} // namespace testsupport
