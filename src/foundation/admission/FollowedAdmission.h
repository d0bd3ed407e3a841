#pragma once
// What a window does with a save the gate refused (AdmissionChangedSince). A move or another
// account is followed: the window takes the admission as the gate read it under the lock, shows
// it, and the nurse checks her entries and saves again; the same refusal never comes twice.
// A discharge, an admission gone or a right taken away cannot be followed: the words say what
// the nurse can do instead. UI-free: the words only.
#include "foundation/admission/AdmissionGate.h"

#include <QString>
#include <exception>

// Whether a window may follow `change` to the admission `now`: a move or another account, not
// a discharge, an admission gone or a right taken away.
bool AdmissionFollowable(const AdmissionChange &change, const std::optional<Admission> &now);

// "Room NICU-17 (was NICU-16), room class B (was A), account PERSONAL (was ACME)": each value
// the acts name that differs between `held` and `now`; empty when none does.
QString AdmissionDifferences(const Admission &held, const Admission &now);

struct FollowedRefusal {
    bool refused = false;  // `error` was the gate's refusal
    bool followed = false; // `held` took the admission as the gate read it
    QString words;         // what to tell the nurse, naming the baby; empty when not refused
};
// When `error` is the gate's refusal of a move or another account, `held` takes the gate's
// reading and the words say what changed and ask the nurse to check and save again; when the
// refusal cannot be followed the words say what to do. Any other error is left alone.
FollowedRefusal FollowRefusal(const std::exception &error, Admission &held);
