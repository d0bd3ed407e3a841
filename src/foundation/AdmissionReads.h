#pragma once
// The reads of an admission's header beyond the patient component, shared by the chart and
// the receivable window. UI-free; each read uses the shared connection and lets database
// errors reach the caller.
#include <QString>
#include <optional>

namespace components { class AdmissionRecord; }

// The diet of the admission; "" when the admission has none or is not found.
QString ReadAdmissionDiet(const QString &idNum);

struct AdmTypeMembership {
    QString membership; // the Philhealth membership, as stored (untrimmed)
    QString admType;
};
// The admission type and membership the server procedure gives; nothing when it gives no row.
std::optional<AdmTypeMembership> ReadAdmTypeMembership(const QString &idNum);
// The same of an admission read before (the chart's header); reads nothing.
std::optional<AdmTypeMembership> AdmTypeMembershipOf(const components::AdmissionRecord &admission);
