#pragma once

namespace server {

// Posting a charge slip's lines that are not stock, its print rows, oxygen readings and the
// log of unit prices changed under a supervisor.
void registerChargePostingProcedures();

} // namespace server
