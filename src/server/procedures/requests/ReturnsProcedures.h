#pragma once

namespace server {

// The server procedures of the returns windows. Arguments are compared trimmed.
//
// INVENTORY.Pharma_GetCMPrint (admission, credit memo): the memo's stock-card lines in the
//   order written: ItemID, Quantity (as stored: negative), Amount (what it was worth), REFNUM (the slip the item was issued on),
//   DispenserName ("INITIAL" until the store checks it), Encoder (the nurse's name).
// STATION.LoadPendingReturnedItems (admission): the admission's return requests, oldest
//   first: Date/Time Requested, Ref. No. (charge slip), Code,
//   Description, Qty, Net Amount, Status ("PENDING", "REVOKED" or "PROCESSED"), Credit Memo.
// STATION.sp_Nurse_Save_CreditMemo_CommunicationFile (hospital number, admission, return
//   code, item, issued, returned, amount, charge slip, credit memo, record status, user,
//   station[, reason]), under the gate's lock: one row of INVENTORY.TBPHARMACOMMUNICATION for
//   the lock's admission, whatever the first two values say.
// INVENTORY.Pharma_GetActualAmount (charge slip, item): Amount, what one unit cost on the
//   slip's issues; no row when the slip issued none.
void registerReturnsProcedures();

} // namespace server
