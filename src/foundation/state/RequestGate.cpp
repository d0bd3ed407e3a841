#include "foundation/state/RequestGate.h"

bool gStatBypass = false;
bool gDcrFromChart = false;
bool gReportPrintAllowed = false;

void resetRequestGateState()
{
    gStatBypass = false;
    gDcrFromChart = false;
    gReportPrintAllowed = false;
}
