#pragma once
// Whether a window that only writes for a baby may open: the admission is read as it is now,
// not as the chart or the list holds it. UI-free.
#include "foundation/admission/Admission.h"
#include "foundation/admission/AdmissionGate.h"

#include <QString>
#include <optional>

// Nothing when `act` may still be done for the admission `held` names; otherwise the words
// naming the baby and why the window stays shut ("NAME (id) was discharged at hh:mm. The
// charges cannot be saved for a discharged baby."). Refused when she was discharged, as the
// act's rule says: on the day she left a same-day act still opens. Acts that may touch a
// discharged baby read nothing; an admission not found is not refused here (the save's gate
// names it). DbError reaches the caller.
std::optional<QString> refuseOpenForDischarged(const Admission &held, Act act);
