/*
 * Holds the single set of main-window slots; WardRowsChanged calls its reload slot only while that
 * slot is filled.
 */
#include "foundation/MainWindowHooks.h"

MainWindowHooks &mainWindowHooks()
{
    static MainWindowHooks hooks;
    return hooks;
}

void WardRowsChanged()
{
    if (const auto &reload = mainWindowHooks().wardRowsChanged)
        reload();
}
