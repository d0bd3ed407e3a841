/*
 * Lists what was posted to an admission's stock card (issues, returns and adjustments) for its
 * medicines or its supplies, and sums how much of one item still counts as issued.
 * PostedListStatement builds the statement. listPosted runs it with the admission number and the
 * supply class, formats each row and hands the rows back under display headers. ListPostedDrugs
 * and ListPostedCSR only choose between medicines and supplies. QuantityIssued reads the stock
 * card on its own.
 */
#include "components/drugs/Drug.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/ui/Units.h"

#include <QDateTime>

namespace components {

QString DrugItem::PostedListStatement(bool supplies)
{
    // RefNum shows the credit memo number when there is one, else the row's own reference. Kind is
    // "Returned" when the row has a credit memo, "ADJUSTED" when its return mark is D or A, and
    // "ISSUED" otherwise. Remarks come from a MAX subquery, so each stock-card row gives at most
    // one remark and is never repeated by the join. Encoder falls back to the user id when no
    // nurse-user row matches.
    return QStringLiteral(
               "SELECT S.TransDate AS TransDate, COALESCE(NULLIF(S.CreditMemoNum, ''), S.RefNum) AS RefNum, COALESCE(L.Location, S.LocationID) AS IssuedBy, "
               "COALESCE(M.ItemName, '') AS ItemName, S.ItemID AS ItemID, "
               "CASE WHEN COALESCE(S.CreditMemoNum, '') <> '' THEN 'Returned' "
               "WHEN COALESCE(S.ReturnMark, '') IN ('D', 'A') THEN 'ADJUSTED' ELSE 'ISSUED' END AS Kind, "
               "S.Quantity AS Quantity, S.Amount AS Amount, S.RefNum AS ChargeSlip, COALESCE(U.LastName || ', ' || U.FirstName, S.UserID, '') AS Encoder, "
               "COALESCE(M.Description, '') AS Description, COALESCE(D.Dosage, S.DosageID, '') AS Dosage, S.SequenceNumber AS SequenceNumber, "
               "(SELECT MAX(B.Remarks) FROM STATION.tbBillAdjustInfo B WHERE B.RequestNum = S.CreditMemoNum AND B.IDNum = S.IdNum) AS Remarks "
               "FROM INVENTORY.tbInvStockcard S "
               "LEFT JOIN INVENTORY.tbInvMaster M ON M.ItemID = S.ItemID "
               "LEFT JOIN INVENTORY.tbInvLocation L ON L.LocationID = S.LocationID "
               "LEFT JOIN STATION.tbNurseUsers U ON U.EmployeeID = S.UserID "
               "LEFT JOIN BUILD_FILE.tbCoDosage D ON D.DosageID = S.DosageID "
               "WHERE S.IdNum = ? AND ")
           + (supplies ? QStringLiteral("M.ItemClass = ?") : QStringLiteral("COALESCE(M.ItemClass, '') <> ?"))
           + QStringLiteral(" ORDER BY S.TransDate, S.SequenceNumber");
}

db::Recordset DrugItem::listPosted(const QString &idNum, bool supplies)
{
    // The two parameters follow the placeholders' order: the admission number first, then the
    // class the WHERE clause compares against.
    const db::Recordset rs = conn().Query(PostedListStatement(supplies), {idNum.trimmed(), QLatin1String(kSupplyClass)});
    std::vector<QVariantList> rows;
    rows.reserve(rs.rows().size());
    for (const db::NamedRow r : rs.named()) {
        const db::Money amount = db::Money::fromVariant(r["Amount"]);
        // The date is re-formatted for display. The amount is shown without its sign, so a stored
        // credit of -150.00 appears as 150.00.
        rows.push_back({ui::formatDate(db::parseStoredDateTime(r["TransDate"]), QStringLiteral("mm/dd/yyyy hh:mm AM/PM")), r["RefNum"],
                        r["IssuedBy"], r["ItemName"], r["ItemID"], r["Kind"], db::Quantity::fromVariant(r["Quantity"]).toString(),
                        // a return or revoke is stored as a credit; the list shows what it was worth
                        (amount < db::Money() ? -amount : amount).toDisplay(), r["ChargeSlip"], r["Encoder"], r["Description"],
                        r["Dosage"], r["SequenceNumber"], r["Remarks"].isNull() ? QString() : r["Remarks"].toString()});
    }
    // These 14 headers must keep the same order as the 14 values pushed for each row above. Only
    // the name and code headers change between medicines and supplies.
    return db::Recordset({QStringLiteral("Trans. Date"), QStringLiteral("Ref. #"), QStringLiteral("Issued by"),
                          supplies ? QStringLiteral("Supply Name") : QStringLiteral("Drug Name"),
                          supplies ? QStringLiteral("Item Code") : QStringLiteral("Drug Code"), QStringLiteral("Transaction"),
                          QStringLiteral("Quantity"), QStringLiteral("Amount"), QStringLiteral("Charge Slip"),
                          QStringLiteral("Encoder"), QStringLiteral("Description"), QStringLiteral("Dosage"),
                          QStringLiteral("SequenceNumber"), QStringLiteral("Remarks")},
                         std::move(rows));
}

// The int argument is ignored; the list is always the medicine list.
db::Recordset DrugItem::ListPostedDrugs(const QString &idNum, int)
{
    return listPosted(idNum, false);
}

db::Recordset DrugItem::ListPostedCSR(const QString &idNum, int)
{
    return listPosted(idNum, true);
}

db::Quantity DrugItem::QuantityIssued(const QString &idNum, const QString &itemId)
{
    // Rows carrying a credit memo and rows marked C are left out, while adjustment rows still
    // count. For example, issues of 10 and 5 plus a credit-memo row of -3 sum to 15.
    const db::Recordset rs = conn().Query(QStringLiteral("SELECT SUM(Quantity) AS Issued FROM INVENTORY.tbInvStockcard "
                                                         "WHERE IdNum = ? AND ItemID = ? AND COALESCE(CreditMemoNum, '') = '' "
                                                         "AND COALESCE(ReturnMark, '') <> 'C'"),
                                          {idNum.trimmed(), itemId.trimmed()});
    return db::Quantity::fromVariant(rs["Issued"].value());
}

} // namespace components
