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
    // a typed note, vital signs or profile: saved for her or dropped as she says, or she stays
    return frmFinal::instance().settleTypedEntries() ? AtExit::Nothing : AtExit::Kept;
}
