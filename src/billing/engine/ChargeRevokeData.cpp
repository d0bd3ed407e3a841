#include "billing/engine/ChargeRevokeData.h"
#include "billing/engine/ChargePostingData.h"
#include "components/drugs/Drug.h"
#include "foundation/SharedConnection.h"
#include "foundation/TextBoxLimit.h"
#include "foundation/charges/SlipLines.h"
#include "foundation/checks/Lookups.h"
#include "foundation/settings/Parameters.h"
#include "foundation/state/Components.h"
#include "foundation/state/Settings.h"
#include "foundation/users/RightCodes.h"
#include "platform/db/AdmissionLock.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/values/Quantity.h"
#include "platform/rules/MedicineLeft.h"

namespace {

std::optional<db::Money> verify(db::Connection &c, const QString &verifier, const QString &idNum, const PostedLine &l)
{
    const db::Recordset rs = c.Call(verifier, {idNum, l.item, l.slip, l.dept});
    if (rs.IsEOF())
        return std::nullopt;
    return rs["Amount"].isNull() ? db::Money() : rs["Amount"].toMoney();
}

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

// What is left to revoke of the line's medicine: posted less returned, received back and
// recorded as given, over the ward's medicine rows of its slip and item, read under the
// rows' locks a dose save takes. Refused, naming the baby, when it does not cover the line.
void refuseGivenMedicine(db::Connection &c, const db::AdmissionLock &lock, const PostedLine &l)
{
    const std::optional<server::MedicineLeft> total = server::lockedSlipMedicineLeft(c, lock.idNum(), l.slip, l.item);
    if (!total || total->recorded <= db::Dose())
        return; // nothing recorded as given: the verification above weighed the rest
    const db::Dose asked = db::Dose::read(l.quantity.trimmed());
    if (total->left() >= asked)
        return;
    const db::Dose left = total->left() > db::Dose() ? total->left() : db::Dose();
    throw db::DbError(db::DbError::Refused,
                      QStringLiteral("Can't revoke %1 of %2: %3 of %4 is left to revoke (%5). Nothing was revoked.")
                          .arg(total->description, lock.baby(), left.toString(), asked.toString(), total->account()));
}

void returnStock(db::Connection &c, const db::AdmissionLock &lock, const ChargeRevoke &r)
{
    const PostedLine &l = r.line;
    const QString revenue = GetLocationInventoryType(l.location.trimmed()) == QLatin1String("C") ? QStringLiteral("CS") : QStringLiteral("PH");
    // the line as listed, taken back exactly: no binary fraction between the list and the card
    const db::Quantity quantity = -db::Quantity::read(l.quantity);
    const db::Money amount = -db::Money::parse(l.amount);
    // the station's list shows the return beside the line it revokes
    drugItem().AppendStockCard(lock, l.item, PostingTime(r.when), l.slip, quantity, qint16(0), amount, r.userId, l.dosage, QString(),
                               l.location, QString(), qint16(1), revenue, revenue, {}, QStringLiteral("D"), {}, {}, r.patientType, {}, {},
                               {}, qint16(0), {r.stationCode, l.package});
    c.Call(lock, QStringLiteral("STATION.sp_Nurse_Append_tbBillAdjustInfo"),
           {lock.idNum().trimmed(), revenue, l.item.trimmed(), amount.toString(), r.supervisorId.trimmed(), quantity.toString(), l.slip,
            r.reason.trimmed()});
}

void creditLine(db::Connection &c, const db::AdmissionLock &lock, const ChargeRevoke &r)
{
    const PostedLine &l = r.line;
    // the window's room is only a visit's label: the procedure writes the lock's bed
    c.Call(lock, QStringLiteral("STATION.Nurse_UpdateCharging"),
           {lock.hospNum(), lock.idNum(), l.item, l.amount, l.quantity, PostingTime(r.when), l.dept, r.userId, r.patientType,
            QStringLiteral("C"), r.room, l.slip, r.arCode, r.supervisorId.trimmed(), r.reason.trimmed()});
    if (l.dept.trimmed() == QLatin1String("OX") && gIsAllowOpenCloseTank && gParameters().OXTankItemCode() == l.item.trimmed())
        c.Execute(QStringLiteral("UPDATE STATION.tbOpenClosetank SET Status = 0, ClosingTime = GETDATE(), CloseBy = ? "
                                 "WHERE IDNum = ? AND Refnum = ? AND Status = 1"),
                  {r.userId, lock.idNum(), l.slip});
}

} // namespace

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

RevokeOutcome RevocableCharge(const QString &idNum, const PostedLine &line, const QString &verifier)
{
    const RevokeOutcome o = revocable(SharedConnection(), verifier, idNum, line);
    return o == RevokeOutcome::Gone ? RevokeOutcome::Revoked : o;
}

int RevokeReasonLength(const PostedLine &line)
{
    return line.location.trimmed().isEmpty() ? TextBoxLimit(QStringLiteral("STATION.tbNurseLogBook"), QStringLiteral("Reason"))
                                             : TextBoxLimit(QStringLiteral("STATION.tbBillAdjustInfo"), QStringLiteral("Remarks"));
}

RevokeOutcome RevokePostedCharge(const ChargeRevoke &r)
{
    return RevokePostedCharge(SharedConnection(), r);
}

RevokeOutcome RevokePostedCharge(db::Connection &c, const ChargeRevoke &r)
{
    RevokeOutcome outcome = RevokeOutcome::Revoked;
    // run again whole when another workstation's save deadlocks with this one
    Admission held = r.admission;
    if (held.idNum.trimmed().isEmpty())
        held.idNum = r.idNum.trimmed();
    db::Transaction::run(c, [&](db::Transaction &t) {
        // the revoke's right is the signer's, as the rights table says now
        const db::AdmissionLock lock = AdmissionGate::take(c, held, r.act, r.userId);
        if (r.packageRight)
            AdmissionGate::requireRight(c, rights::RevokePackages, held, r.act);
        // a return of the same line at another station waits here, or this revoke for it
        LockSlipLines(c, lock.idNum(), {{r.line.slip, r.line.item}});
        outcome = revocable(c, r.verifier, lock.idNum(), r.line);
        if (outcome != RevokeOutcome::Revoked)
            return;
        if (!r.line.location.trimmed().isEmpty()) {
            refuseGivenMedicine(c, lock, r.line);
            returnStock(c, lock, r);
        } else {
            creditLine(c, lock, r);
        }
        t.commit();
    });
    return outcome;
}

void PrepareChargeSlipReprint(const QString &slipNo)
{
    db::Connection &c = SharedConnection();
    db::Transaction t(c);
    ReprintPackageSlip(c, slipNo);
    t.commit();
}
