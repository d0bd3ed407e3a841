#pragma once
// What the shared procedures write into the main window, without including shell/: the
// main window fills these slots when it is created and empties them when it is destroyed.
#include <QString>
#include <functional>

struct MainWindowHooks {
    // Shows the next charge slip number beside "Next Charge Slip #".
    std::function<void(const QString &)> showNextChargeSlip;
};
MainWindowHooks &mainWindowHooks();
