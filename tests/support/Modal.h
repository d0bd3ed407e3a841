#pragma once
#include <QDialog>
#include <QTest>
#include <QTimer>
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

} // namespace testsupport
