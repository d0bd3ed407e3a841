#pragma once

namespace server {

// The hemodialysis unit's procedures the wards call: save, list and revoke of requests.
void registerHemodialysisProcedures();

} // namespace server
