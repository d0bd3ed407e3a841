#pragma once

namespace server {

// The radiology result prints: one released result by request number and kind
// (STATION.sp_Nurse_Get_RadiologyResults) and the print buffer's row of one nurse on this
// workstation (RADIOLOGY.SPRADIO_ResultPrint); the day range and the results of an
// admission's laboratory table (STATION.sp_Nurse_GetPatient_LabResult_MaxCol and
// STATION.sp_Nurse_GetPatient_LabResult_NormalValues).
void registerResultsProcedures();

} // namespace server
