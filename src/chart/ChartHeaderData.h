#pragma once
#include "foundation/AdmissionReads.h"

#include <QString>
#include <optional>

// The chart header's reads beyond the patient component. UI-free; each read uses the
// shared connection and lets database errors reach the caller.

// The Philhealth number of the patient's master record ("0" when null); nothing when the
// patient has no such record.
std::optional<QString> ReadMasterPhilhealth(const QString &hospNum);
