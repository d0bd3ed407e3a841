/*
 * Fills the chart's request-window slots with functions that each build a fresh modal window, let
 * a preparer set it up and run it. Anything thrown while building, preparing or running is caught
 * and shown as an error notice.
 */
#include "chart/RequestWindows.h"
#include "chart/ChartWindows.h"
#include "foundation/ErrorNotice.h"
#include "requests/pharmacy/frmCSREntry.h"
#include "requests/pharmacy/frmPHEntry.h"
#include "requests/pharmacy/frmPharmacyRequest.h"

namespace {

// Loaded afresh for every opening; a failing load is told and opens nothing.
template <class Window, class Prepare>
void showModal(Prepare prepare)
{
    try {
        Window window;
        prepare(window);
        window.exec();
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
    }
}

} // namespace

void installRequestWindows()
{
    chartWindows().frmPHEntry = [] { showModal<frmPHEntry>([](frmPHEntry &) {}); };
    chartWindows().frmCSREntry = [] { showModal<frmCSREntry>([](frmCSREntry &) {}); };
    chartWindows().frmPharmacyRequest = [](const QString &revenue) {
        // The revenue is handed to the menu before exec, while the call holding it is still
        // running.
        showModal<frmPharmacyRequest>([&revenue](frmPharmacyRequest &menu) { menu.SetRevenue(revenue); });
    };
}
