#include "records/returns/ReturnsPostData.h"
#include "components/drugs/Drug.h"
#include "foundation/SharedConnection.h"
#include "foundation/charges/ChargeHelpers.h"
#include "foundation/charges/SlipLines.h"
#include "foundation/checks/Lookups.h"
#include "foundation/state/Components.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/rules/PendingRequests.h"

namespace {

// The post's rows under memo `number`: in direct mode the stock card, the log book's station,
// the bill adjustment note and the reason; the request rows in both modes.
void write(db::Connection &c, components::DrugItem &drug, const ReturnPost &p, const std::vector<ReturnLine> &lines,
           const QString &number)
{
    const QString returnCode = p.supplies ? QStringLiteral("CC") : QStringLiteral("PC");
    const QString store = QLatin1String(p.supplies ? components::kSupplyClass : components::kMedicineClass);
    const bool withReason = GetProcParamCount(QStringLiteral("STATION"), QStringLiteral("sp_Nurse_Save_CreditMemo_CommunicationFile")) > 12;
    if (!p.request) {
        std::vector<components::ReturnedLine> returned;
        returned.reserve(lines.size());
        for (const ReturnLine &l : lines) {
            components::ReturnedLine r;
            r.hospNum = p.hospNum;
            r.idNum = p.idNum;
            r.itemId = l.code.trimmed();
            r.dateTime = p.when.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
            r.chargeSlip = l.chargeSlip.trimmed();
            r.returned = l.returned;
            r.issued = l.issued;
            r.amount = l.amount;
            r.userId = p.userId;
            r.doctor = p.doctor;
            r.classOrLocation = store;
            r.room = p.room;
            r.returnCode = returnCode;
            r.creditMemo = number;
            returned.push_back(r);
        }
        drug.AppendStockCard(returned);
    }
    for (const ReturnLine &l : lines) {
        QVariantList request{p.hospNum,          p.idNum,   returnCode, l.code,      l.issued.toString(), l.returned.toString(),
                             l.amount.toString(), l.chargeSlip, number,  QString(),   p.userId,            p.stationId};
        if (withReason)
            request << p.reason.trimmed();
        c.Call(QStringLiteral("STATION.sp_Nurse_Save_CreditMemo_CommunicationFile"), request);
        if (!p.request) {
            c.Call(QStringLiteral("STATION.sp_Nurse_Append_tbBillAdjustInfo"),
                   {p.idNum, returnCode, l.code, l.amount.toString(), p.supervisorId.trimmed(), l.returned.toString(), number,
                    p.reason.trimmed()});
        }
    }
    if (!p.request && !lines.empty()) {
        // the log book's rows of every returned slip and item take the station at once
        QStringList pairs;
        QVariantList params{p.stationId.trimmed(), p.idNum, returnCode};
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
        c.Execute(QStringLiteral("UPDATE INVENTORY.tbInvStockcard SET Remarks = ? WHERE CreditMemoNum = ?"), {p.reason.trimmed(), number});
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
        // A revoke of the same line waits here, or this post for it, before either weighs the line.
        std::vector<SlipItem> locked;
        QStringList slips;
        for (const ReturnLine &l : lines) {
            locked.push_back({l.chargeSlip, l.code});
            if (!slips.contains(l.chargeSlip.trimmed()))
                slips << l.chargeSlip.trimmed();
        }
        LockSlipLines(c, p.idNum, locked);
        number = drug.Chargeslip.TakeCreditMemo();
        EraseCreditMemo(p.userId, p.idNum, number);
        // Every line is measured against the slips as they stood before this post, so a line
        // never counts what an earlier line of the same memo gave back twice.
        const QHash<QString, SlipHolding> held = SlipHoldings(c, p.idNum, slips);
        QHash<QString, db::Quantity> taken; // by slip and item, over the lines of this post
        for (const ReturnLine &l : lines) {
            const QString key = SlipHoldingKey(l.chargeSlip, l.code);
            db::Quantity &mine = taken[key];
            mine = mine + l.returned;
            if (mine > held.value(key).left())
                throw OverReturn(l.line);
        }
        write(c, drug, p, lines, number);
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
