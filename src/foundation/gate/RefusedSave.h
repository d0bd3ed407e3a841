#pragma once
// How a window tells a save that failed, so that a refusal it can follow is followed once and
// never comes again at the next try (FollowedAdmission.h).
#include "foundation/admission/Admission.h"

#include <exception>

// The gate's refusal of a move or another account: `held` takes the admission as the gate read
// it, the chart reads its header again when it shows her, and the nurse is told what changed;
// true, and the window shows `held` anew for her to check and save again. The gate's other
// refusals are told with what to do, anything else as ShowErrorNotice tells it; false.
bool TellFailedSave(const std::exception &error, Admission &held);
