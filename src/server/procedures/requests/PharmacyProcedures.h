#pragma once

namespace server {

// STATION.sp_Nurse_InsertMedicines_Into_tbNursePatientMedicines (admission): adds to
//   STATION.tbNursePatientMedicines one row per pharmacy issue of the admission on the stock
//   card not listed yet; rows already there, with what the nurses recorded, stay as they are.
//   Returns no rows; runs inside the caller's transaction when one is open.
void registerPharmacyProcedures();

} // namespace server
