#pragma once

namespace server {

// STATION.GetRequestByRevenueID (revenue code, admission, mode, transaction key): the saves
// of the admission's requests of one revenue, for the request form's reprint. A save is the
// requests one nurse sent at one request time; its key is its lowest request number.
//   mode 1: one row per save, newest first: "Date/Time Requested" (MM/dd/yyyy hh:mm:ss AP),
//     "Requesting Nurse" (her name, or her id when unknown), "No. of Items", "TransactionKey".
//   mode 0: the items of the save whose key is given, by request number: Code, Description,
//     Frequency, Quantity, Remarks. An unknown key gives no row.
// Revoked requests are left out. DbError when the read fails.
void registerRequestReprintProcedures();

} // namespace server
