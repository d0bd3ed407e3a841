#pragma once

namespace server {

// The medicines-administered procedures. A medicine row is one pharmacy issue of
// STATION.tbNursePatientMedicines, named by its RequestNum.
//
// STATION.sp_Nurse_GetPatientMedicines (admission): per row Code, Description, Frequency, Qty
//   (issued), Administered, RequestNum, QtyFromPatient, OrderDate (Null when none),
//   Unused (QuantityRec of its stock-card line), SequenceNumber, RefNum, Returned (given back
//   to the pharmacy of it; see MedicineLeft.h).
// STATION.sp_Nurse_Get_Patient_Administered_Medicines_PerItem (admission, item): the item's
//   rows: TransDate, DrugName, DrugCode, Qty, Administered, RequestNum.
// INVENTORY.Drug_ListPostedDrugs (admission, kind, item, request number): the stock-card line
//   behind a row, then each return to the pharmacy of its slip's item ("RETURN", Qty below 0):
//   TransDate, ItemID, IssuedBy, RefNum, LocationID, TransactionType, Qty, Amount,
//   SequenceNumber, CreditMemoNum, DosageID, RevenueID, IdNum.
// STATION.sp_Nurse_Get_AdministeredMeds_Details (admission, item, request number): the row's
//   administrations: EntryDate, AdministeredDate, AdministeredBy, Quantity, Remarks.
// STATION.sp_Nurse_Lock_MedicineLeft (admission, request number): locks the admission's
//   medicine row until the transaction ends (PostgreSQL; SQLite's writing transaction holds the
//   lock already), then reads what is left of it: one row, Description, Posted, Returned,
//   FromPatient, Recorded and Remaining (server::MedicineLeft), exact plain text; no row when
//   the admission has no such medicine row.
// STATION.sp_Nurse_Save_Patient_AdministeredMedicines (admission, item, quantity, request
//   number, date administered, nurse, encoder, transaction request number, remarks): adds one
//   administration, its quantity (a decimal or a fraction) to the millionth, and returns its
//   TransNum. Under the gate's lock: the admission is the lock's, whatever the first value
//   says. Weighs it first under the row's lock, as above: DbError, nothing written, when the
//   quantity is not above 0, is more than is left, or the row is not the admission's. With a
//   tenth value true, a quantity above what is left (or a row not the admission's) is told
//   instead: the row of STATION.sp_Nurse_Lock_MedicineLeft behind a Null TransNum (no row for
//   no medicine row), nothing written.
// Every quantity goes out as exact plain text ("2", "0.083333").
// STATION.sp_Nurse_Update_PatientMedicines (request number, quantity from the patient, order
//   date or Null, user), under the gate's lock: records both on the row of the lock's
//   admission; DbError when she has no such row.
void registerAdministeredMedsProcedures();

} // namespace server
