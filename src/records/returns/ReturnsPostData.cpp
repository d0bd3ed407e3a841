#include "records/returns/ReturnsPostData.h"
#include "components/drugs/Drug.h"
#include "foundation/SharedConnection.h"
#include "foundation/admission/AdmissionGate.h"
#include "foundation/charges/ChargeHelpers.h"
#include "foundation/charges/SlipLines.h"
#include "foundation/checks/Lookups.h"
#include "foundation/state/Components.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/rules/PendingRequests.h"
#include "platform/rules/MedicineLeft.h"

namespace {

// The post's rows under memo `number`: in direct mode the stock card, the log book's station,
// the bill adjustment note and the reason; the request rows in both modes.
void write(db::Connection &c, const db::AdmissionLock &lock, components::DrugItem &drug, const ReturnPost &p,
           const std::vector<ReturnLine> &lines, const QString &number)
{
    const QString returnCode = p.supplies ? QStringLiteral("CC") : QStringLiteral("PC");
    const QString store = QLatin1String(p.supplies ? components::kSupplyClass : components::kMedicineClass);
    const bool withReason = GetProcParamCount(QStringLiteral("STATION"), QStringLiteral("sp_Nurse_Save_CreditMemo_CommunicationFile")) > 12;
    if (!p.request) {
        std::vector<components::ReturnedLine> returned;
        returned.reserve(lines.size());
        for (const ReturnLine &l : lines) {
            components::ReturnedLine r;
            r.itemId = l.code.trimmed();
            r.dateTime = p.when.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
            r.chargeSlip = l.chargeSlip.trimmed();
            r.returned = l.returned;
            r.issued = l.issued;
            r.amount = l.amount;
            r.userId = p.userId;
            r.doctor = p.doctor;
            r.classOrLocation = store;
            r.returnCode = returnCode;
            r.creditMemo = number;
            returned.push_back(r);
        }
        drug.AppendStockCard(lock, returned);
    }
    for (const ReturnLine &l : lines) {
        QVariantList request{lock.hospNum(),      lock.idNum(), returnCode, l.code,    l.issued.toString(), l.returned.toString(),
                             l.amount.toString(), l.chargeSlip, number,    QString(), p.userId,            p.stationId};
        if (withReason)
            request << p.reason.trimmed();
        c.Call(lock, QStringLiteral("STATION.sp_Nurse_Save_CreditMemo_CommunicationFile"), request);
        if (!p.request) {
            c.Call(lock, QStringLiteral("STATION.sp_Nurse_Append_tbBillAdjustInfo"),
                   {lock.idNum(), returnCode, l.code, l.amount.toString(), p.supervisorId.trimmed(), l.returned.toString(), number,
                    p.reason.trimmed()});
        }
    }
    if (!p.request && !lines.empty()) {
        // the log book's rows of every returned slip and item take the station at once
        QStringList pairs;
        QVariantList params{p.stationId.trimmed(), lock.idNum(), returnCode};
        for (const ReturnLine &l : lines) {
            pairs << QStringLiteral("(ItemID = ? AND ReferenceNum = ?)");
            params << l.code.trimmed() << l.chargeSlip.trimmed();
        }
        c.Execute(QStringLiteral("UPDATE STATION.tbNurseLogBook SET StationID = ? WHERE IDNum = ? AND RevenueID = ? AND (%1)")
                      .arg(pairs.join(QStringLiteral(" OR "))),
                  params);
    }
    // the reason goes on every stock-card line of the memo at once
    if (!p.request && !p.reason.trimmed().isEmpty())
        c.Execute(QStringLiteral("UPDATE INVENTORY.tbInvStockcard SET Remarks = ? WHERE CreditMemoNum = ? AND IdNum = ?"),
                  {p.reason.trimmed(), number, lock.idNum()});
}

// Refuses the first line that gives back more of a medicine than its slip's rows have left
// once the doses recorded are counted; the lines of one slip's item count together.
void weighAgainstDoses(db::Connection &c, const db::AdmissionLock &lock, const std::vector<ReturnLine> &lines)
{
    QHash<QString, db::Dose> taken;
    QHash<QString, std::optional<server::MedicineLeft>> lefts;
    for (const ReturnLine &l : lines) {
        const QString key = SlipHoldingKey(l.chargeSlip, l.code);
        if (!lefts.contains(key))
            lefts.insert(key, server::lockedSlipMedicineLeft(c, lock.idNum(), l.chargeSlip, l.code));
        const std::optional<server::MedicineLeft> &left = lefts[key];
        if (!left)
            continue;
        db::Dose &mine = taken[key];
        mine += db::Dose::read(l.returned.toString());
        if (mine <= left->left())
            continue;
        const db::Dose rest = left->left() > db::Dose() ? left->left() : db::Dose();
        throw ReturnOverLeft(l.line, QStringLiteral("Only %1 of %2 is left to return for %3: %4. Row %5 asks back %6. The return was not saved.")
                                         .arg(rest.toString(), left->description.trimmed(), lock.baby(), left->account(),
                                              QString::number(l.line), l.returned.toString()));
    }
}

} // namespace

QString NextCreditMemo(bool adjustment)
{
    components::DrugChargeslip &slip = drugItem().Chargeslip;
    return adjustment ? slip.CurrentAdjustmentSlip() : slip.CurrentCreditMemo();
}

QString PostReturnLines(const ReturnPost &p, const std::vector<ReturnLine> &lines)
{
    db::Connection &c = SharedConnection();
    components::DrugItem &drug = drugItem();
    QString number;
    // run again whole when a revoke of the same line deadlocks with this post
    db::Transaction::run(c, [&](db::Transaction &t) {
        const db::AdmissionLock lock = AdmissionGate::take(c, p.admission, Act::MedicineReturn);
        // A revoke of the same line waits here, or this post for it, before either weighs the line.
        std::vector<SlipItem> locked;
        QStringList slips;
        for (const ReturnLine &l : lines) {
            locked.push_back({l.chargeSlip, l.code});
            if (!slips.contains(l.chargeSlip.trimmed()))
                slips << l.chargeSlip.trimmed();
        }
        LockSlipLines(c, lock.idNum(), locked);
        // Every line is measured against the slips as they stood before this post, so a line
        // never counts what an earlier line of the same memo gave back twice.
        const QHash<QString, SlipHolding> held = SlipHoldings(c, lock.idNum(), slips);
        QHash<QString, db::Quantity> taken; // by slip and item, over the lines of this post
        for (const ReturnLine &l : lines) {
            const QString key = SlipHoldingKey(l.chargeSlip, l.code);
            db::Quantity &mine = taken[key];
            mine = mine + l.returned;
            if (mine > held.value(key).left())
                throw OverReturn(l.line);
        }
        weighAgainstDoses(c, lock, lines);
        number = drug.Chargeslip.TakeCreditMemo();
        EraseCreditMemo(p.userId, lock.idNum(), number);
        write(c, lock, drug, p, lines, number);
        t.commit();
    });
    return number;
}

bool IsReturnRequestPending(const QString &idNum, const QString &chargeSlip, const QString &code)
{
    return !SharedConnection()
                .Query(QStringLiteral("SELECT 1 FROM INVENTORY.TBPHARMACOMMUNICATION P WHERE P.IDNum = ? AND P.ChargeSlip = ? "
                                      "AND P.ItemID = ? AND ")
                           + rules::pendingReturnCondition(),
                       {idNum, chargeSlip, code})
                .IsEOF();
}

db::Money GetActualAmount(const QString &chargeSlip, const QString &code)
{
    const db::Recordset rs = SharedConnection().Call(QStringLiteral("INVENTORY.Pharma_GetActualAmount"), {chargeSlip, code});
    return rs.IsEOF() ? db::Money() : db::Money::fromVariant(rs["Amount"].value());
}
