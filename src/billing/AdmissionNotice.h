#pragma once
// What a billing save tells the nurse when the admission it writes for changed since its
// window read it. UI-free: the words only; the form shows them once the save rolled back.
#include "foundation/admission/AdmissionGate.h"

#include <QString>

// `change` followed by what became of the save: `nothing` ("Nothing was posted") and, for a
// discharge, where late charges go; `followed` when the window took the admission as it is now
// and priced its lines again, so the nurse checks them and saves again.
QString AdmissionChangeNotice(const AdmissionChange &change, const QString &nothing, bool followed);
// Whether a window may follow `change` to the admission `now`: a move or another account, not
// a discharge or an admission gone.
bool AdmissionFollowable(const AdmissionChange &change, const std::optional<Admission> &now);


// Inside the caller's writing transaction on `c`: reads `held` again under its row lock and
// throws AdmissionChangedSince when it changed in anything the save names.
void RecheckAdmission(db::Connection &c, const Admission &held);
