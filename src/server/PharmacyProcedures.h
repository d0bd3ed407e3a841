#pragma once

namespace server {

// STATION.sp_Nurse_InsertMedicines_Into_tbNursePatientMedicines (admission): rebuilds the
//   admission's rows of STATION.tbNursePatientMedicines, one per item of its pharmacy
//   requests that were not revoked: the quantity requested and the quantity given.
//   Returns no rows; runs inside the caller's transaction when one is open.
void registerPharmacyProcedures();

} // namespace server
