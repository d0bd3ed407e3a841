/*
 * Gives resetGlobals the reset step for report opening and preview state.
 */
#include "foundation/ReportGlobals.h"

void resetReportGlobals()
{
}
