/*
 * Backs the returns windows in four ways: it reads a credit memo's stock-card lines, lists an
 * admission's return requests with their status, records one return request, and prices one unit
 * of an item from the slip that issued it. Only the save runs under an admission lock, and it
 * takes the hospital and admission numbers from that lock. Quantities and amounts pass through
 * db::Quantity and db::Money on the way in and on the way out.
 */
#include "server/procedures/requests/ReturnsProcedures.h"
#include "platform/db/AdmissionLock.h"
#include "platform/db/Connection.h"
#include "platform/db/values/Money.h"
#include "platform/db/Procedures.h"
#include "platform/db/values/Quantity.h"
#include "platform/rules/PendingRequests.h"
#include "server/Rows.h"

#include <QDateTime>

namespace server {

namespace {

db::Recordset creditMemoPrint(db::Connection &c, const QVariantList &a)
{
    // ABS turns the memo's stored amounts into positive worth; the encoder falls back to the user
    // id, then to empty, when no nurse row matches.
    return c.Query(QStringLiteral("SELECT S.ItemID, S.Quantity, ABS(S.Amount) AS Amount, S.RefNum AS REFNUM, 'INITIAL' AS DispenserName, "
                                  "COALESCE(U.LastName || ', ' || U.FirstName, S.UserID, '') AS Encoder "
                                  "FROM INVENTORY.tbInvStockcard S LEFT JOIN STATION.tbNurseUsers U ON U.EmployeeID = S.UserID "
                                  "WHERE S.IdNum = ? AND S.CreditMemoNum = ? ORDER BY S.SequenceNumber, S.TransDate"),
                   {trimmedArg(a, 0), trimmedArg(a, 1)});
}

db::Recordset pendingReturns(db::Connection &c, const QVariantList &a)
{
    // The pending test is spliced in as SQL text and checked first, so a row that meets it reads
    // "PENDING" even when its RecordStatus is 'R'.
    const db::Recordset rs = c.Query(
        QStringLiteral("SELECT P.TransDate, P.ChargeSlip, P.ItemID, COALESCE(M.ItemName, ''), P.Quantity, P.Amount, "
                       "CASE WHEN %1 THEN 'PENDING' WHEN P.RecordStatus = 'R' THEN 'REVOKED' ELSE 'PROCESSED' END, P.CreditMemo "
                       "FROM INVENTORY.TBPHARMACOMMUNICATION P LEFT JOIN INVENTORY.tbInvMaster M ON M.ItemID = P.ItemID "
                       "WHERE P.IDNum = ? ORDER BY P.TransDate, P.CreditMemo, P.ItemID")
            .arg(rules::pendingReturnCondition()),
        {trimmedArg(a, 0)});
    std::vector<QVariantList> rows;
    // Columns are read by position in the SELECT's order; the date loses its seconds, and quantity
    // and amount become display text.
    for (const QVariantList &r : rs.rows())
        rows.push_back({r[0].toDateTime().toString(QStringLiteral("MM/dd/yyyy hh:mm AP")), r[1], r[2], r[3],
                        db::Quantity::fromVariant(r[4]).toString(), db::Money::fromVariant(r[5]).toDisplay(), r[6], r[7]});
    return db::Recordset({QStringLiteral("Date/Time Requested"), QStringLiteral("Ref. No."), QStringLiteral("Code"),
                          QStringLiteral("Description"), QStringLiteral("Qty"), QStringLiteral("Net Amount"), QStringLiteral("Status"),
                          QStringLiteral("Credit Memo")},
                         std::move(rows));
}

// The request row of one returned line; the reason is the thirteenth argument, when sent.
db::Recordset saveCreditMemoRequest(db::Connection &c, const db::AdmissionLock &lock, const QVariantList &a)
{
    // Each numeric argument is reread as text through db::Quantity before the SQL casts it to two
    // decimals.
    const auto number = [&a](int i) { return db::Quantity::read(a.value(i).toString()).toString(); };
    // The hospital and admission numbers come from the lock, not from arguments 0 and 1. The
    // reason at index 12 goes in as NULL when the list is shorter or the value is null, and the
    // time is the database's GETDATE.
    c.Execute(QStringLiteral("INSERT INTO INVENTORY.TBPHARMACOMMUNICATION (HospNum, IDNum, RevenueID, ItemID, QtyIssued, Quantity, Amount, "
                             "ChargeSlip, CreditMemo, RecordStatus, UserID, StationID, Remarks, TransDate) "
                             "VALUES (?, ?, ?, ?, CAST(? AS NUMERIC(12,2)), CAST(? AS NUMERIC(12,2)), CAST(? AS NUMERIC(12,2)), ?, ?, ?, ?, ?, ?, "
                             "GETDATE())"),
              {lock.hospNum(), lock.idNum(), trimmedArg(a, 2), trimmedArg(a, 3), number(4), number(5), number(6), trimmedArg(a, 7),
               trimmedArg(a, 8), trimmedArg(a, 9), trimmedArg(a, 10), trimmedArg(a, 11),
               a.size() > 12 && !a[12].isNull() ? QVariant(a[12].toString()) : QVariant()});
    return {};
}

// What one unit of the item cost on the slip it was issued on.
db::Recordset actualAmount(db::Connection &c, const QVariantList &a)
{
    // Only the slip's original issues are summed: lines with a credit memo, a return mark or a
    // quantity of zero or less are left out.
    const db::Recordset rs = c.Query(QStringLiteral("SELECT SUM(Amount) AS Amount, SUM(Quantity) AS Quantity FROM INVENTORY.tbInvStockcard "
                                                    "WHERE RefNum = ? AND ItemID = ? AND COALESCE(CreditMemoNum, '') = '' "
                                                    "AND COALESCE(ReturnMark, '') = '' AND Quantity > 0"),
                                     {trimmedArg(a, 0), trimmedArg(a, 1)});
    const db::Quantity q = db::Quantity::fromVariant(rs["Quantity"].value());
    // SUM gives NULL when no line matches, and a zero quantity would leave nothing to divide by;
    // either case gives an Amount column with no row.
    if (rs["Amount"].isNull() || q <= db::Quantity())
        return db::Recordset({QStringLiteral("Amount")}, {});
    // Quantity counts hundredths, hence the scaling. For example, 250.00 over 2.00 units is 25000
    // * 100 / 200 = 12500 centavos, which is 125.00, and 100.00 over 3.00 truncates to 33.33.
    const qint64 unit = db::Money::fromVariant(rs["Amount"].value()).centavos() * 100 / q.hundredths();
    return db::Recordset({QStringLiteral("Amount")}, std::vector<QVariantList>{{db::Money::fromCentavos(unit).toString()}});
}

} // namespace

void registerReturnsProcedures()
{
    db::Procedures::add(QStringLiteral("STATION.sp_Nurse_Save_CreditMemo_CommunicationFile"), 13, saveCreditMemoRequest);
    db::Procedures::add(QStringLiteral("INVENTORY.Pharma_GetActualAmount"), 2, actualAmount);
    db::Procedures::add(QStringLiteral("INVENTORY.Pharma_GetCMPrint"), 2, creditMemoPrint);
    db::Procedures::add(QStringLiteral("STATION.LoadPendingReturnedItems"), 1, pendingReturns);
}

} // namespace server
