/*
 * Checks and revokes a posted charge line for an admission. revocable asks the verifier procedure
 * whether the line is still billed and not zero. For stock lines, it also asks whether part of the
 * line was taken back. RevokePostedCharge locks the line, repeats that check inside a transaction
 * and then writes one of two ways. Lines with a location go back to stock through a negative stock
 * card and a bill-adjust row. Other lines are credited through the nurse charging procedure, which
 * may also close an open oxygen tank.
 */
#include "billing/charges/posted/ChargeRevokeData.h"
#include "billing/charges/posting/ChargePostingData.h"
#include "components/drugs/Drug.h"
#include "foundation/SharedConnection.h"
#include "foundation/TextBoxLimit.h"
#include "foundation/charges/SlipLines.h"
#include "foundation/checks/Lookups.h"
#include "foundation/settings/Parameters.h"
#include "foundation/state/Components.h"
#include "foundation/state/Settings.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/values/Quantity.h"

namespace {

// The verifier is called with the admission, item, slip and department. No row means the line is
// gone. A null Amount reads as zero, which revocable treats as already zero.
std::optional<db::Money> verify(db::Connection &c, const QString &verifier, const QString &idNum, const PostedLine &l)
{
    const db::Recordset rs = c.Call(verifier, {idNum, l.item, l.slip, l.dept});
    if (rs.IsEOF())
        return std::nullopt;
    return rs["Amount"].isNull() ? db::Money() : rs["Amount"].toMoney();
}

// The order is fixed: gone, then an amount of zero or less, then a take-back. Only stock lines,
// those with a location, are checked for a take-back.
RevokeOutcome revocable(db::Connection &c, const QString &verifier, const QString &idNum, const PostedLine &l)
{
    const std::optional<db::Money> verified = verify(c, verifier, idNum, l);
    if (!verified)
        return RevokeOutcome::Gone;
    if (*verified <= db::Money())
        return RevokeOutcome::AlreadyZero;
    // a return takes back part of the stock line; revoking the whole of it then credits twice
    if (!l.location.trimmed().isEmpty() && SlipHoldings(c, idNum, {l.slip}).value(SlipHoldingKey(l.slip, l.item)).takenBack())
        return RevokeOutcome::TakenBack;
    return RevokeOutcome::Revoked;
}

void returnStock(db::Connection &c, const ChargeRevoke &r)
{
    const PostedLine &l = r.line;
    // The revenue code is "CS" when the location's inventory type is "C", and "PH" otherwise. Both
    // the stock card and the adjustment use it.
    const QString revenue = GetLocationInventoryType(l.location.trimmed()) == QLatin1String("C") ? QStringLiteral("CS") : QStringLiteral("PH");
    // the line as listed, taken back exactly: no binary fraction between the list and the card
    const db::Quantity quantity = -db::Quantity::read(l.quantity);
    const db::Money amount = -db::Money::parse(l.amount);
    // the station's list shows the return beside the line it revokes
    drugItem().AppendStockCard(r.hospNum, r.idNum, l.item, PostingTime(r.when), l.slip, quantity, qint16(0), amount, r.userId, l.dosage,
                               QString(), l.location, QString(), r.room, qint16(1), revenue, revenue, {}, QStringLiteral("D"), {}, {},
                               r.patientType, {}, {}, {}, qint16(0), {r.stationCode, l.package});
    c.Call(QStringLiteral("STATION.sp_Nurse_Append_tbBillAdjustInfo"),
           {r.idNum.trimmed(), revenue, l.item.trimmed(), amount.toString(), r.supervisorId.trimmed(), quantity.toString(), l.slip,
            r.reason.trimmed()});
}

// A non-stock line is sent to Nurse_UpdateCharging with the listed amount and quantity and the
// code "C".
void creditLine(db::Connection &c, const ChargeRevoke &r)
{
    const PostedLine &l = r.line;
    c.Call(QStringLiteral("STATION.Nurse_UpdateCharging"),
           {r.hospNum, r.idNum, l.item, l.amount, l.quantity, PostingTime(r.when), l.dept, r.userId, r.patientType,
            QStringLiteral("C"), r.room, l.slip, r.arCode, r.supervisorId.trimmed(), r.reason.trimmed()});
    // The tank update applies only when all three hold: an OX line, the open/close-tank setting
    // on, and the configured tank item. It then closes only records of this admission whose Refnum
    // is the line's slip and that are still open.
    if (l.dept.trimmed() == QLatin1String("OX") && gIsAllowOpenCloseTank && gParameters().OXTankItemCode() == l.item.trimmed())
        c.Execute(QStringLiteral("UPDATE STATION.tbOpenClosetank SET Status = 0, ClosingTime = GETDATE(), CloseBy = ? "
                                 "WHERE IDNum = ? AND Refnum = ? AND Status = 1"),
                  {r.userId, r.idNum, l.slip});
}

} // namespace

// Revoked has no refusal and answers an empty string.
QString RevokeRefusal(RevokeOutcome outcome)
{
    switch (outcome) {
    case RevokeOutcome::Gone:
        return QStringLiteral("Can't revoke this charge. It is no longer on the patient's bill.");
    case RevokeOutcome::TakenBack:
        return QStringLiteral("Can't revoke this charge. Part of it was returned or is asked back; return the rest instead.");
    case RevokeOutcome::AlreadyZero:
        return QStringLiteral("Can't revoke this charge. The Total Amount is already zero.");
    case RevokeOutcome::Revoked:
        break;
    }
    return QString();
}

// This is a pre-check on the shared connection that lets a missing line through as Revoked.
// RevokePostedCharge repeats the check under its lock and refuses a gone line there.
RevokeOutcome RevocableCharge(const QString &idNum, const PostedLine &line, const QString &verifier)
{
    const RevokeOutcome o = revocable(SharedConnection(), verifier, idNum, line);
    return o == RevokeOutcome::Gone ? RevokeOutcome::Revoked : o;
}

// A stock line's reason goes to the Remarks of STATION.tbBillAdjustInfo, as returnStock writes it.
// Other lines take the length limit of STATION.tbNurseLogBook.Reason.
int RevokeReasonLength(const PostedLine &line)
{
    return line.location.trimmed().isEmpty() ? TextBoxLimit(QStringLiteral("STATION.tbNurseLogBook"), QStringLiteral("Reason"))
                                             : TextBoxLimit(QStringLiteral("STATION.tbBillAdjustInfo"), QStringLiteral("Remarks"));
}

RevokeOutcome RevokePostedCharge(const ChargeRevoke &r)
{
    return RevokePostedCharge(SharedConnection(), r);
}

// outcome is captured by reference and set again on every run of the transaction. Any outcome
// other than Revoked returns without commit, so nothing is written.
RevokeOutcome RevokePostedCharge(db::Connection &c, const ChargeRevoke &r)
{
    RevokeOutcome outcome = RevokeOutcome::Revoked;
    // run again whole when another workstation's save deadlocks with this one
    db::Transaction::run(c, [&](db::Transaction &t) {
        // a return of the same line at another station waits here, or this revoke for it
        LockSlipLines(c, r.idNum, {{r.line.slip, r.line.item}});
        // The check runs after the lock, so the state it sees is the one the writes below change.
        outcome = revocable(c, r.verifier, r.idNum, r.line);
        if (outcome != RevokeOutcome::Revoked)
            return;
        if (!r.line.location.trimmed().isEmpty())
            returnStock(c, r);
        else
            creditLine(c, r);
        t.commit();
    });
    return outcome;
}

// The reprint preparation commits in its own transaction on the shared connection.
void PrepareChargeSlipReprint(const QString &slipNo)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    ReprintPackageSlip(c, slipNo);
    t.commit();
}
