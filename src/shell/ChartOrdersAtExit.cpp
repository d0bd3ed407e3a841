#include "shell/ChartOrdersAtExit.h"
#include "chart/frmFinal.h"
#include "foundation/Globals.h"

UnsavedWork::AtExit ChartOrdersAtExit::settleAtExit()
{
    if (!gLoggedIn || !frmFinal::isLoaded())
        return AtExit::Nothing;
    switch (frmFinal::instance().settleUnsentOrders()) {
    case frmFinal::UnsentOrders::Stay:
        return AtExit::Kept;
    case frmFinal::UnsentOrders::Dropping:
        return AtExit::Dropped;
    case frmFinal::UnsentOrders::None:
    case frmFinal::UnsentOrders::Sent:
        break;
    }
    return AtExit::Nothing;
}
