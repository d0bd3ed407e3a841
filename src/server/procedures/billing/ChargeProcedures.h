#pragma once

namespace server {

// The server procedures behind the charge and pricing helpers. Arguments are compared
// trimmed.
//
// STATION.sp_Nurse_Get_Doctors_Rate (doctor, rate class): Amount of the doctor's fee for the
//   class; no row when none is set.
// PATIENT_DATA.sp_Get_OPD_Classification (out-patient visit): RateType of the visit (Null
//   when not classified); no row for an unknown visit.
// STATION.sp_Nurse_Get_PatientType (admission, patient type): isSpecial of the out-patient
//   visit (type "O") or of the admission's flags (any other type); no row when unknown.
// INVENTORY.Pharma_EraseCM (@strID user, @strIdNum, @strRefNum): removes every credit-memo
//   print line of the user.
// INVENTORY.Pharma_AppendCM (@strUserID, @strRefNum, @strDescription, @intQuantity,
//   @monQuantity, @strChargeSlip, @intQtyIssued, @strIdNum): adds one print line of the user.
void registerChargeProcedures();

} // namespace server
