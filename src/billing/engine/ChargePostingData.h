#pragma once
// Posting one charge slip: every line of a save under one number, in one transaction.
#include "billing/ChargeLine.h"
#include "billing/engine/UnusedPackageItems.h"
#include "foundation/admission/AdmissionGate.h"
#include "platform/db/values/Quantity.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace db {
class AdmissionLock;
class Connection;
}

struct ChargeSlipSave {
    // the window's copy, for its own texts: every row written names the lock's admission
    QString hospNum, idNum, room, stationCode;
    QString userId;         // the nurse the validation accepted
    QDateTime posted;       // the server's clock when the save began
    std::vector<ChargeLine> lines; // grid order
    std::vector<UnusedPackageItem> unusedPackageItems; // recorded with the slip
    // How a late charge posts: its patient type ("O" for a "B" visit), the station its
    // charging lines name, the "C" counter whatever the slip settings, the admission's
    // late-charges mark cleared, and no tank opened or approved price logged.
    struct Options {
        QString patientType = QStringLiteral("I");
        QString chargingStation;     // empty: stationCode
        bool cCounterOnly = false;
        bool clearsLateCharges = false;
        bool opensTanks = true;
        bool logsApprovedPrices = true;
    } options;
    // The admission the window holds: taken through the admission gate before anything is
    // written, and nothing is written when it changed. A late charge is Act::Receivable: posted
    // for a discharged baby too.
    Admission admission;
    Act act = Act::PostCharges;
};

struct PostedSlip {
    QString slipNo;         // "" when nothing was posted
    int tanksOpened = 0;
    // The admission changed since the window read it: nothing written, no number taken.
    std::optional<AdmissionChange> changed;
    std::optional<Admission> admissionNow; // as read under the lock, when there is one
};

// Posts the lines under one slip number taken from the counter, on the shared connection in
// one transaction: a stock line through the drug component's stock card (stamped with the
// station and its package) and its print row, any other line through the station's charge
// procedure, a tank line's opening, oxygen readings, the log of supervisor-approved unit
// prices, the package items left out and, with OnlyShowPackageCSlip, the slip's print rows afresh. Any failure (DbError,
// the counter's included) rolls all of it back, the counter too, and reaches the caller; a
// deadlock with another workstation's save is run again whole first (db::Transaction::run).
// The admission is taken through the gate first; when it changed (moved, another account,
// discharged, gone, the nurse's right taken away, an account billing closed or invoiced as the
// act's row of the gate says) the transaction rolls back before a number is taken and the
// change is answered.
// Never shows a dialog. No lines: std::invalid_argument before a number is taken.
PostedSlip PostChargeSlip(const ChargeSlipSave &save);
// PostChargeSlip for a window's save: a change of the admission throws AdmissionChangedSince,
// `nothing` saying what was not saved.
PostedSlip PostChargeSlipHeld(const ChargeSlipSave &save, const QString &nothing);

// One print row of a stock line of slip `slipNo`.
void WritePrintRow(db::Connection &c, const QString &slipNo, const ChargeLine &line);
// The print rows of slip `slipNo` afresh from its posted lines; other slips' rows stay.
void ReprintPackageSlip(db::Connection &c, const QString &slipNo);

// The date and time text the posting procedures take: "MM/dd/yyyy hh:mm:ss AM".
QString PostingTime(const QDateTime &when);
