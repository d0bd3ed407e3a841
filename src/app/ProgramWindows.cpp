/*
 * Puts the hospital components, a wait cursor for database lock waits, the wait notice and each
 * subsystem's windows in place, in the order listed here.
 */
#include "app/ProgramWindows.h"
#include "chart/RequestWindows.h"
#include "components/hospital/HospitalComponents.h"
#include "platform/db/Connection.h"
#include "platform/ui/WaitNotice.h"
#include "shell/menu/BillingMenuWindows.h"
#include "shell/menu/DischargeMenuWindows.h"
#include "shell/menu/RecordMenuWindows.h"
#include "shell/menu/RequestMenuWindows.h"
#include "shell/menu/ResultsMenuWindows.h"
#include "shell/newborn/NewBornWindows.h"

#include <QApplication>

void installProgram()
{
    components::addHospitalComponents();
    // a save waiting for another workstation's write lock shows that it waits
    db::setLockWaitIndicator([](bool waiting) {
        // Override cursors stack in QApplication: each true pushes a wait cursor and each false
        // pops one, so the cursor comes back only when every wait has been answered by its end.
        if (waiting)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });
    ui::installWaitNotice();
    installNewBornWindows();
    installRequestWindows();
    installRequestMenuWindows();
    installBillingMenuWindows();
    installDischargeMenuWindows();
    installRecordMenuWindows();
    installResultsMenuWindows();
}
