#pragma once

namespace server {

// The oxygen tank procedures of the stations: opening and closing a tank of an admission.
void registerOxygenProcedures();

} // namespace server
