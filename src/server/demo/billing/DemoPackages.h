#pragma once

namespace db {
class Connection;
}

namespace server {

// Admission packages of the nursery and NICU: PKG01 (every item in stock, tagged to
// admission 126004), PKG03 (a catheter out of stock), PKG04 (no items yet) and PKG05
// (services, medicines and supplies, each medicine with its dosage). Needs the items of
// seedDemoInventory and the "NR" services of seedDemoChargeEditor.
void seedDemoPackages(db::Connection &c);

} // namespace server
