#pragma once

namespace server {

// The posted charges of an admission at a station, and the piped-oxygen step of closing a tank.
void registerPostedChargeProcedures();

} // namespace server
