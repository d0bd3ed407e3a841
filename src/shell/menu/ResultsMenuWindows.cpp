/*
 * Fills the auto-print slot and gives the main window its three radiology inquiries. Each inquiry
 * sets the global inquiry section, then opens a modal frmXray captioned for that section.
 */
#include "shell/menu/ResultsMenuWindows.h"
#include "foundation/Globals.h"
#include "results/frmAutoPrint.h"
#include "results/frmXray.h"
#include "shell/mdiOrMenu.h"
#include "shell/WindowOpeners.h"

void installResultsMenuWindows()
{
    windowOpeners().autoPrint = [] { results::frmAutoPrint().exec(); };
}

namespace {

// The section set before the window is made: it loads with it.
void radiologyInquiry(const char *code, const char *caption)
{
    gInquiryDept = QLatin1String(code);
    results::frmXray window;
    // The caption is set after construction, so it replaces whatever title the window gives
    // itself.
    window.setWindowTitle(QLatin1String(caption));
    window.exec();
}

} // namespace

void mdiOrMenu::XrayInquiry()
{
    radiologyInquiry("XR", "Xray Examination Inquiry");
}

void mdiOrMenu::UltrasoundInquiry()
{
    radiologyInquiry("US", "Ultrasound Examination Inquiry");
}

void mdiOrMenu::CtScanInquiry()
{
    radiologyInquiry("CT", "Ct-Scan Examination Inquiry");
}
