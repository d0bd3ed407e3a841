#pragma once
// Revoking one posted charge and preparing a slip's reprint. UI-free; the shared connection.
#include "foundation/admission/AdmissionGate.h"
#include "platform/db/values/Money.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace db {
class Connection;
}

// One line of the posted-charges list as it stands; a column the list lacks is "".
struct PostedLine {
    QString dept, item, description, quantity, amount, slip, postedAt, posterId, location, posterName, package, dosage;
};

inline constexpr const char *kStationVerifier = "STATION.sp_VerifyNurse_Charges";
inline constexpr const char *kReceivableVerifier = "STATION.sp_VerifyNUR_Charges";

struct ChargeRevoke {
    QString hospNum, idNum, room, stationCode; // the window's own admission
    PostedLine line;
    QString userId;       // the nurse the validation accepted
    QString supervisorId; // "" when no supervisor was asked
    QString reason;       // typed in the validation
    QString arCode;
    QDateTime when;       // the server's clock
    QString patientType = QStringLiteral("I"); // "O" for a "B" visit
    // The station's verification of the line's amount (the receivable has its own).
    QString verifier = QString::fromLatin1(kStationVerifier);
    // The admission the window holds; blank: the one `idNum` names. The revoke takes it through
    // the gate as `act` (the receivable's may touch a discharged baby), writes the lock's room.
    Admission admission;
    Act act = Act::RevokeCharges;
    // A package line the logged-in nurse revokes under her package right too.
    bool packageRight = false;
};

// Revoked: done (or, from RevocableCharge, it may go on). AlreadyZero: revoked or returned
// whole already. Gone: no longer on the bill (another station or the cash desk took it).
// TakenBack: part of a stock line was returned or is asked back, so a whole revoke would
// credit it twice.
enum class RevokeOutcome { Revoked, AlreadyZero, Gone, TakenBack };

// The words of a refusal, the post-charges window's for AlreadyZero; "" for Revoked.
QString RevokeRefusal(RevokeOutcome outcome);
// Whether the line may be revoked as the tables stand, read without a lock for the check
// before the question (the revoke reads it again under one); a line the verification does
// not find goes on to the revoke. DbError reaches the caller.
RevokeOutcome RevocableCharge(const QString &idNum, const PostedLine &line,
                              const QString &verifier = QString::fromLatin1(kStationVerifier));

// Revokes the line in one transaction. A stock line: the stock return through the drug
// component (negative quantity and amount, return mark "D") stamped with the station and,
// for a package line, its package, and the bill-adjustment note. Any other line: the credit
// line, and for a tank line the closing of its open tank by the nurse at the server's clock.
// The admission is taken through the gate first (which refuses the account states the act's
// row says: the one billing closed for the station's revoke, the invoiced one for the
// receivable's), the signer's revoke right (and the package right) weighed: each an
// AdmissionChangedSince naming the baby, nothing written. The line is read
// again next, under a lock on its rows (the one a return of it takes): AlreadyZero, Gone or
// TakenBack, with nothing written, when another station revoked, took or returned it
// meanwhile. A stock line whose medicine was recorded as given is revoked only while what is
// left of it (MedicineLeft) covers the line: else DbError(Refused) naming the baby, the
// medicine and how many are left. Any failure (DbError) rolls
// everything back and reaches the caller; a deadlock with another workstation's save is run
// again whole first (db::Transaction::run). Never shows a dialog.
RevokeOutcome RevokePostedCharge(const ChargeRevoke &revoke);
// The most characters of a revoke's reason `line` keeps: a stock line's in its adjustment
// note, any other line's in its log book row. 0 when the size cannot be read (any length).
int RevokeReasonLength(const PostedLine &line);
// The same on `c` (another workstation's connection); the stock return still goes through
// the drug component's connection.
RevokeOutcome RevokePostedCharge(db::Connection &c, const ChargeRevoke &revoke);

// The print rows of slip `slipNo` afresh, committed, for a reprint. DbError reaches the caller.
void PrepareChargeSlipReprint(const QString &slipNo);
