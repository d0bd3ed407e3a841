#pragma once
// What the shared procedures write into the main window, without including shell/: the
// main window fills these slots when it is created and empties them when it is destroyed.
#include <QString>
#include <functional>

class QWidget;

struct MainWindowHooks {
    // Shows the next charge slip number beside "Next Charge Slip #".
    std::function<void(const QString &)> showNextChargeSlip;
    // Shows a modeless window as a child of the main window's work area.
    std::function<void(QWidget *)> showChild;
};
MainWindowHooks &mainWindowHooks();
