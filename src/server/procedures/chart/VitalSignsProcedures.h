#pragma once

namespace server {

// STATION.Nurse_UpdateVitalSigns (admission, taken "mm/dd/yyyy hh:mm:ss AM/PM", blood
// pressure, temperature, pulse rate, respiratory rate, user, oxygen saturation, protocol
// name, protocol code, status, remarks): creates one record of the admission under a new
// TransNum (the caller's transaction takes it from the counter) with the user as its
// author. DbError when no transaction is open or the date is not one.
// STATION.sp_Update_MarkerForMonitor (admission, blood pressure, temperature, pulse rate,
// respiratory rate, user, protocol name, protocol code, status): the admission's latest
// signs on the monitoring board, replacing the ones before.
void registerVitalSignsProcedures();

} // namespace server
