#pragma once
// What is left of a medicine row (one pharmacy issue of STATION.tbNursePatientMedicines) for
// the nurses to give: the one figure the administered-medicines form shows, its data unit
// weighs a dose against, and the server's save of a dose refuses by.
#include "platform/db/values/Dose.h"

#include <QHash>
#include <QString>
#include <optional>

namespace db { class Connection; }

namespace server {

struct MedicineLeft {
    QString description;
    // posted on the issue; given back to the pharmacy (credit memos, and return requests the
    // ward sent that were not revoked); received back from the patient; recorded as given
    db::Dose posted, returned, fromPatient, recorded;

    db::Dose net() const { return posted - returned - fromPatient; }
    db::Dose left() const { return net() - recorded; }
    // What may be kept as unused or going-home medicine: neither returned nor given (what came
    // back from the patient is part of it).
    db::Dose unusedLimit() const { return posted - returned - recorded; }
    // Where the posted quantity went, for a refusal: "1 of 2 was returned to the pharmacy,
    // 0.5 was recorded"; only the parts that are not 0.
    QString account() const;
};

// The medicine row `requestNum` of the admission, locked until the transaction ends together
// with the stock-card lines of its slip and item (the lines a return or revoke of that slip
// locks first: either waits for the other, then reads what it wrote; SQLite's write
// transaction holds the file already). Nothing when the admission has no such row.
std::optional<MedicineLeft> lockedMedicineLeft(db::Connection &c, const QString &idNum, qint64 requestNum);

// Creates, on a PostgreSQL hospital whose tables exist, the server function lockedMedicineLeft
// runs: the locks, then the read as committed after them (idempotent; nothing on SQLite).
void installMedicineLeftFunction(db::Connection &c);

// What is left of the item `item` a slip issued to the admission: every medicine row of that
// slip's item, each read and locked as lockedMedicineLeft does, summed; the figure a return of
// the item on that slip may not pass. Nothing when the slip issued her no medicine row of the
// item (a supply, or an issue not yet on the nurses' list, of which nothing was recorded).
std::optional<MedicineLeft> lockedSlipMedicineLeft(db::Connection &c, const QString &idNum, const QString &slip, const QString &item);

// What was returned to the pharmacy of each medicine row of the admission, by RequestNum. The
// returns of a slip's item are counted against its rows in the order they were issued, each
// up to what it posted; the last row takes any rest.
QHash<qint64, db::Dose> returnedByRow(db::Connection &c, const QString &idNum);

// The admission's returns to the pharmacy, one row each, for the details of a medicine row:
// TransDate, RefNum (the slip), ItemID, UserID, Quantity (given back, above 0), Amount,
// CreditMemo, LocationID, RevenueID. A direct return's request row is its credit memo's stock
// line, counted once; a revoked request is none. Parameters: the admission, twice.
QString returnsToPharmacy();

} // namespace server
