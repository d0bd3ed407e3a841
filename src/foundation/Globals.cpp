#include "foundation/Globals.h"

void resetGlobals()
{
    resetReportGlobals();
}
