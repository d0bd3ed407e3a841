/*
 * Defines run and log-in state. resetSession returns it to logged out, with no station and both
 * flags off.
 */
#include "foundation/state/Session.h"

bool gLoggedIn = false;
QString gStationCode;
QString gStationName;
bool gOfferIncomeExport = false;
bool gGenieLoaded = false;

void resetSession()
{
    gLoggedIn = false;
    gStationCode.clear();
    gStationName.clear();
    gOfferIncomeExport = false;
    gGenieLoaded = false;
}
