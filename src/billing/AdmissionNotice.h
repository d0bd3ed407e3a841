#pragma once
// What a billing save tells the nurse when the admission it writes for changed since its
// window read it. UI-free: the words only; the form shows them once the save rolled back.
#include "foundation/admission/Admission.h"

#include <QString>
#include <stdexcept>

// `change` followed by what became of the save: `nothing` ("Nothing was posted") and, for a
// discharge, where late charges go; `followed` when the window took the admission as it is now
// and priced its lines again, so the nurse checks them and saves again.
QString AdmissionChangeNotice(const AdmissionChange &change, const QString &nothing, bool followed);
// Whether a window may follow `change` to the admission `now`: a move or another account, not
// a discharge or an admission gone.
bool AdmissionFollowable(const AdmissionChange &change, const std::optional<Admission> &now);

// A save refused inside its transaction because its admission changed: thrown before anything
// is written or a number is taken, so the guard rolls back; the form tells the nurse after.
struct AdmissionChangedSince : std::runtime_error {
    AdmissionChangedSince(AdmissionChange c, std::optional<Admission> n)
        : std::runtime_error(c.text.toStdString()), change(std::move(c)), now(std::move(n))
    {
    }
    AdmissionChange change;
    std::optional<Admission> now; // as read under the lock, when there is one
};

// Inside the caller's writing transaction on `c`: reads `held` again under its row lock and
// throws AdmissionChangedSince when it changed in anything the save names.
void RecheckAdmission(db::Connection &c, const Admission &held);
