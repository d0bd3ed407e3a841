#pragma once
// The module-level state of the shared module: one place, named as the windows know it.
// Tests call resetGlobals() between cases.
#include "foundation/ReportGlobals.h"

#include <QDateTime>
#include <QString>

void resetGlobals();
