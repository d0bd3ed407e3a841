#include "chart/RequestWindows.h"
#include "chart/ChartWindows.h"
#include "foundation/ErrorNotice.h"
#include "requests/pharmacy/frmPHEntry.h"

void installRequestWindows()
{
    chartWindows().frmPHEntry = [] {
        // loaded afresh for every request; a failing load is told and opens nothing
        try {
            frmPHEntry window;
            window.exec();
        } catch (const std::exception &e) {
            ShowErrorNotice(e);
        }
    };
}
