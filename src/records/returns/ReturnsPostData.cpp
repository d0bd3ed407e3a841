#include "records/returns/ReturnsPostData.h"
#include "components/Drug.h"
#include "foundation/SharedConnection.h"
#include "foundation/charges/ChargeHelpers.h"
#include "foundation/checks/Lookups.h"
#include "foundation/state/Components.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <QHash>

namespace {

components::DrugItem &drugItem()
{
    components::clsDrug *d = DrugComponent();
    if (!d)
        throw db::DbError(db::DbError::General, QStringLiteral("The drug component is not loaded."));
    return d->Drug();
}

// What the slip still holds of the item: issued, less what memos and pending requests took back.
db::Quantity returnable(db::Connection &c, const QString &idNum, const QString &slip, const QString &code)
{
    const db::Recordset rs = c.Query(
        QStringLiteral(
            "SELECT (SELECT SUM(Quantity) FROM INVENTORY.tbInvStockcard WHERE IdNum = ? AND RefNum = ? AND ItemID = ? "
            "AND COALESCE(CreditMemoNum, '') = '' AND COALESCE(ReturnMark, '') <> 'C') AS Issued, "
            "(SELECT SUM(-Quantity) FROM INVENTORY.tbInvStockcard WHERE IdNum = ? AND RefNum = ? AND ItemID = ? "
            "AND COALESCE(CreditMemoNum, '') <> '') AS Returned, "
            "(SELECT SUM(P.Quantity) FROM INVENTORY.TBPHARMACOMMUNICATION P WHERE P.IDNum = ? AND P.ChargeSlip = ? AND P.ItemID = ? "
            "AND COALESCE(P.RecordStatus, '') = '' AND NOT EXISTS (SELECT 1 FROM INVENTORY.tbInvStockcard S "
            "WHERE S.CreditMemoNum = P.CreditMemo AND S.ItemID = P.ItemID AND S.RefNum = P.ChargeSlip)) AS Requested"),
        {idNum, slip, code, idNum, slip, code, idNum, slip, code});
    return db::Quantity::fromVariant(rs["Issued"].value()) - db::Quantity::fromVariant(rs["Returned"].value())
           - db::Quantity::fromVariant(rs["Requested"].value());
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
    const QString returnCode = p.supplies ? QStringLiteral("CC") : QStringLiteral("PC");
    const QString store = QLatin1String(p.supplies ? components::kSupplyClass : components::kMedicineClass);
    const bool withReason = GetProcParamCount(QStringLiteral("STATION"), QStringLiteral("sp_Nurse_Save_CreditMemo_CommunicationFile")) > 12;
    db::Transaction t(c);
    const QString number = drug.Chargeslip.TakeCreditMemo();
    EraseCreditMemo(p.userId, p.idNum, number);
    QHash<QString, db::Quantity> taken; // by slip and item, over the lines of this post
    for (const ReturnLine &l : lines) {
        const QString slip = l.chargeSlip.trimmed(), code = l.code.trimmed();
        db::Quantity &mine = taken[slip + u'\n' + code];
        mine = mine + l.returned;
        if (mine > returnable(c, p.idNum, slip, code))
            throw OverReturn(l.line);
        if (!p.request) {
            components::ReturnedLine r;
            r.hospNum = p.hospNum;
            r.idNum = p.idNum;
            r.itemId = code;
            r.dateTime = p.when.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
            r.chargeSlip = slip;
            r.returned = l.returned;
            r.issued = l.issued;
            r.amount = l.amount;
            r.userId = p.userId;
            r.doctor = p.doctor;
            r.classOrLocation = store;
            r.room = p.room;
            r.returnCode = returnCode;
            r.creditMemo = number;
            drug.AppendStockCard(r);
            c.Execute(QStringLiteral("UPDATE STATION.tbNurseLogBook SET StationID = ? WHERE IDNum = ? AND RevenueID = ? AND ItemID = ? "
                                     "AND ReferenceNum = ?"),
                      {p.stationId.trimmed(), p.idNum, returnCode, code, slip});
        }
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
    // the reason goes on every stock-card line of the memo at once
    if (!p.request && !p.reason.trimmed().isEmpty())
        c.Execute(QStringLiteral("UPDATE INVENTORY.tbInvStockcard SET Remarks = ? WHERE CreditMemoNum = ?"), {p.reason.trimmed(), number});
    t.commit();
    return number;
}

bool IsReturnRequestPending(const QString &idNum, const QString &chargeSlip, const QString &code)
{
    return !SharedConnection()
                .Query(QStringLiteral("SELECT 1 FROM INVENTORY.TBPHARMACOMMUNICATION P WHERE P.IDNum = ? AND P.ChargeSlip = ? "
                                      "AND P.ItemID = ? AND COALESCE(P.RecordStatus, '') = '' AND NOT EXISTS (SELECT 1 FROM "
                                      "INVENTORY.tbInvStockcard S WHERE S.CreditMemoNum = P.CreditMemo AND S.ItemID = P.ItemID "
                                      "AND S.RefNum = P.ChargeSlip)"),
                       {idNum, chargeSlip, code})
                .IsEOF();
}

db::Money GetActualAmount(const QString &chargeSlip, const QString &code)
{
    const db::Recordset rs = SharedConnection().Call(QStringLiteral("INVENTORY.Pharma_GetActualAmount"), {chargeSlip, code});
    return rs.IsEOF() ? db::Money() : db::Money::fromVariant(rs["Amount"].value());
}
