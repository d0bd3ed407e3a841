#pragma once
// The admission row a write for a baby locks, read with everything its gate weighs, in one
// message to the server.
#include "platform/db/Recordset.h"

#include <QString>

namespace db { class Connection; }

namespace server {

// Inside the caller's transaction: locks the admission `idNum` (an out-patient visit's row
// when `visit`) until the transaction ends, then reads it as committed after the lock:
// IDNum, HospNum, LastName, FirstName, DcrDate, BillingDate, InvoiceDate, RoomID,
// RoomClassID, AccountNum, Company, CompanyClass, PHICMembership, AdmissionTypeID,
// OrderStatus (of her discharge notice), EmployeeRights and SignerRights (the rights lines of
// `employee` and `signer`) and ReadAt (the server's time). No row: no such admission. On PostgreSQL the lock and the read
// are two statements of one server function, so what another save committed while this one
// waited for the row is read; SQLite's write transaction holds the file already.
db::Recordset lockedAdmission(db::Connection &c, const QString &idNum, bool visit, const QString &employee, const QString &signer);

// Creates the server functions lockedAdmission runs on a PostgreSQL hospital whose tables
// exist (idempotent; nothing on SQLite).
void installLockedAdmissionFunctions(db::Connection &c);

} // namespace server
