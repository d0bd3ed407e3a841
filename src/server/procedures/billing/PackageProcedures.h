#pragma once

namespace server {

// The admission packages of a ward, their items, and the items a nurse left out of a slip.
void registerPackageProcedures();

} // namespace server
