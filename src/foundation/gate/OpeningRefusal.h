#pragma once
// The one place that tells the nurse a window that only writes for a baby stays shut because
// the baby was discharged since her chart or list row was read.
#include "foundation/admission/AdmissionGate.h"

#include <QString>

// True, after telling the nurse in words naming the baby, when `act` may no longer be done for
// the admission `held` names (refuseOpenForDischarged): the caller opens nothing. A failing
// read is told with the error notice and answers True too: nothing opens on a guess.
bool refusedOpening(const Admission &held, Act act);
// The same for the chart's admission (gCurrentChart); False while no chart is loaded.
bool chartRefusesOpening(Act act);
// The same for an admission only a list row names.
bool listRefusesOpening(const QString &idNum, Act act);
