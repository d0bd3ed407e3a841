#pragma once

namespace server {

// Registers the newborn admission procedures:
//   STATION.sp_Save_NewBorn_Baby (23 to 25 values, in the entry window's order: admission
//     type, last, first, middle name, sex, weight, birth date-time, obstetrician,
//     paediatrician, diagnosis, mother, father, user name, request type, weight unit, height,
//     length, head, mother's admission, chest, abdomen, plan, account, room, condition):
//     one pending request (Status "N") numbered by the request counter inside the caller's
//     transaction (or its own). An empty or Null weight is stored as Null.
//   STATION.sp_Get_Current_PatientList (mode, text[, max rows, skipped rows]): the admitted
//     patients not yet discharged whose last name starts with the text (letter case
//     ignored), by name: HospNum, IDNum, PatientName, AdmDate, MiddleName, LastName; at most
//     max rows (0 or none: all) after the skipped ones. Another mode answers no rows.
//   STATION.sp_Get_Patient_PostedProcedure (hospital number, revenue code[, max rows,
//     skipped rows]): the station's request lines of that revenue, not revoked, of every
//     admission and out-patient visit of the patient, newest first: IDNum, RequestDate,
//     RequestNum, ItemID, ItemDescription, RequestBy, RevenueID; at most max rows (0 or
//     none: all) after the skipped ones.
void registerNewBornProcedures();

} // namespace server
