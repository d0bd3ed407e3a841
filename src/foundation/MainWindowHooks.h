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
    // A write changed the ward list's rows or what its menus offer (a discharge, a newborn
    // request, a maintained room): the list reads them again on the baby it had selected.
    // The ward list fills this slot while it exists.
    std::function<void()> wardRowsChanged;
};
MainWindowHooks &mainWindowHooks();
// Tells the ward list its rows changed; nothing while no ward list is open.
void WardRowsChanged();
