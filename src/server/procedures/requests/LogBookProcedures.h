#pragma once

namespace server {

// The requests the station sends to the departments:
// STATION.Nurse_AppendNurseLogBook (up to 28 values: hospital number, admission, patient type,
//   item, amount, quantity, dosage, section, request date, revenue code, doctor code, -, user,
//   remarks, description, station, STAT flag, generic flag, specimen, transplant, dialysis,
//   AM pick-up, doctor's name, portable, reason, doctor of the remarks, -, schedule): takes
//   the next request number (inside the caller's transaction, above every number stored),
//   writes the pending request into STATION.tbNurseCommunicationFile and
//   STATION.tbNurseLogBook, notes the requests of the directly charged departments (LB, XR,
//   US, CT, HS) among the user's work rows of this workstation, and answers RequestNum.
//   Missing values are Null; an empty amount is stored as Null. Dates are date values or
//   "mm/dd/yyyy hh:mm:ss AM/PM" text; amounts and quantities numbers or their text.
// Station.sp_Nurse_Append_tbBillAdjustInfo (admission, revenue code, item, amount,
//   supervisor, quantity, request number, note): records why a request skipped the
//   cash-basis condition, dated now.
// Both write for an admission: run with the admission gate's lock, they store the lock's
// hospital and admission numbers, whatever the first two arguments say.
// DbError(Conversion) when a date, an amount or a number is not one; nothing is written then.
void registerLogBookProcedures();

} // namespace server
