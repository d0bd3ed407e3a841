#pragma once
// What the pharmacy entry window reads and refreshes while the nurse types a medicine, on
// the shared connection. Failures: every read throws db::DbError to the calling key press.
#include "platform/db/values/Money.h"

#include <QString>
#include <optional>

namespace pharmacy {

// True when the admission's account is not the patient's own (the number is not trimmed);
// False when the admission is unknown.
bool ReadIsCompanyAccount(const QString &idNum);

// True when the item exists and is not open to cash-basis patients.
bool ReadIsRestrictedItem(const QString &itemId);

// The item's company price for the revenue ("20" medicines); nothing when it has none.
std::optional<db::Money> ReadCompanyPrice(const QString &itemId, const QString &revenue);

// The item's route as the item master holds it ("" for an unknown item or a Null route).
QString ReadRoute(const QString &itemId);

struct ItemTags {
    bool highAlert = false;
    bool refrigerated = false;
};
// The item's high-alert and refrigerated tags (the code as it stands in the editor); both
// off for an unknown item or a Null tag.
ItemTags ReadItemTags(const QString &itemId);

// Rebuilds the admission's list of medicines to administer from its requests and what was
// given.
void RefreshPatientMedicines(const QString &idNum);

} // namespace pharmacy
