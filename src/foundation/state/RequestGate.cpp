#include "foundation/state/RequestGate.h"

bool gStatBypass = false;
bool gDcrFromChart = false;

void resetRequestGateState()
{
    gStatBypass = false;
    gDcrFromChart = false;
}
