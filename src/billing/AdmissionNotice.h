#pragma once
// What a billing save tells the nurse when the admission it writes for changed since its
// window read it. UI-free: the words only; the form shows them once the save rolled back.
#include "foundation/admission/FollowedAdmission.h"

#include <QString>

// `change` followed by what became of the save: `nothing` ("Nothing was posted") and, for a
// discharge, where late charges go; `followed` when the window took the admission as it is now
// and priced its lines again, so the nurse checks them and saves again.
QString AdmissionChangeNotice(const AdmissionChange &change, const QString &nothing, bool followed);

// The admission a window saves for: the one it holds, or, for a window opened from its header
// alone, admission `idNum` as it stands now. DbError(Refused) naming `idNum` and `nothing`
// ("Nothing was saved.") when there is no such admission; other database errors reach the caller.
Admission AdmissionToSave(const std::optional<Admission> &held, const QString &idNum, const QString &nothing);
