/*
 * Defines the request gate flags. resetRequestGateState sets all three false, including the route
 * lock that otherwise lasts until exit.
 */
#include "foundation/state/RequestGate.h"

bool gStatBypass = false;
bool gDcrFromChart = false;
bool gRouteDescriptionLocked = false;

void resetRequestGateState()
{
    gStatBypass = false;
    gDcrFromChart = false;
    gRouteDescriptionLocked = false;
}
