#pragma once
#include <QString>
#include <optional>

// The chart header's reads beyond the patient component. UI-free; each read uses the
// shared connection and lets database errors reach the caller.

// The diet of the admission; "" when the admission has none or is not found.
QString ReadAdmissionDiet(const QString &idNum);

struct AdmTypeMembership {
    QString membership; // the Philhealth membership, as stored (untrimmed)
    QString admType;
};
// The admission type and membership the server procedure gives; nothing when it gives no row.
std::optional<AdmTypeMembership> ReadAdmTypeMembership(const QString &idNum);

// The Philhealth number of the patient's master record ("0" when null); nothing when the
// patient has no such record.
std::optional<QString> ReadMasterPhilhealth(const QString &hospNum);
