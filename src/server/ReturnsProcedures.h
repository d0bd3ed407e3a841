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
void registerReturnsProcedures();

} // namespace server
