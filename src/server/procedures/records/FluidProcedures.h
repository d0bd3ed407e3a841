#pragma once

namespace server {

// The server procedures of the ward records:
//   STATION.sp_Nurse_Save_Patient_HTWT (admission number, height, weight): stores both texts on
//     the admission's history row, adding the row when it has none.
//   STATION.Nurse_AppendDiet (admission number, hospital number, diet code, date and time,
//     remarks, posted by, extra meal, counselling): one row of STATION.tbNurseDietChange, and
//     the diet code and remarks set on the admission's PATIENT_DATA.tbPatient2 row. An
//     admission without that row is an error.
void registerFluidProcedures();

} // namespace server
