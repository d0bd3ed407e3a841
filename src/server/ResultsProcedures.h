#pragma once

namespace server {

// The radiology result prints: one released result by request number and kind
// (STATION.sp_Nurse_Get_RadiologyResults) and the print buffer's row of one nurse on this
// workstation (RADIOLOGY.SPRADIO_ResultPrint).
void registerResultsProcedures();

} // namespace server
