/*
 * Holds the two steps a save on posted slip lines runs on one connection inside its transaction.
 * LockSlipLines first takes row locks on the bill and stock card lines of the given slips and
 * items. SlipHoldings then sums what each slip item was issued, returned and still has requested
 * back. Locking first, in one fixed order, makes two saves on one line queue instead of crossing,
 * so the later one reads the earlier one's writes.
 */
#include "foundation/charges/SlipLines.h"
#include "platform/db/Connection.h"
#include "platform/rules/PendingRequests.h"

#include <QStringList>

#include <algorithm>
#include <tuple>

void LockSlipLines(db::Connection &c, const QString &idNum, std::vector<SlipItem> lines)
{
    // Keys are trimmed before sorting so that " S1" and "S1" collapse into one pair under unique.
    for (SlipItem &l : lines)
        l = {l.slip.trimmed(), l.item.trimmed()};
    std::sort(lines.begin(), lines.end(), [](const SlipItem &a, const SlipItem &b) {
        return std::tie(a.slip, a.item) < std::tie(b.slip, b.item);
    });
    lines.erase(std::unique(lines.begin(), lines.end(), [](const SlipItem &a, const SlipItem &b) {
                    return a.slip == b.slip && a.item == b.item;
                }),
                lines.end());
    // With nothing to lock no statement is sent, since the OR list would be empty parentheses.
    if (lines.empty())
        return;
    // The admission is bound once, then slip and item for each pair, matching the placeholders in
    // `pairs`. For example, two pairs bind idNum, S1, I1, S1, I2.
    QVariantList keys{idNum.trimmed()};
    for (const SlipItem &l : lines)
        keys << l.slip << l.item;
    // There is one "(RefNum = ? AND ItemID = ?)" group per distinct pair, joined by OR.
    const QString pairs = QStringList(qsizetype(lines.size()), QStringLiteral("(RefNum = ? AND ItemID = ?)")).join(QStringLiteral(" OR "));
    // One statement a table: its rows are locked in the order they come, sorted as above.
    for (const char *table : {"BILLING.tbBillDailyBill", "BILLING.tbBillOPDailyOut", "INVENTORY.tbInvStockcard"})
        c.Query(QStringLiteral("SELECT 1 AS locked FROM %1 WHERE IDNum = ? AND (%2) ORDER BY RefNum, ItemID").arg(QLatin1String(table), pairs)
                    + c.dialect().lockRows(),
                keys);
}

QHash<QString, SlipHolding> SlipHoldings(db::Connection &c, const QString &idNum, const QStringList &slips)
{
    if (slips.isEmpty())
        return {};
    // Each slip list is bound twice, once per half of the UNION ALL, with the admission before
    // each list, so params follow the placeholders in order.
    const QString marks = QStringList(slips.size(), QStringLiteral("?")).join(QStringLiteral(", "));
    QVariantList params{idNum.trimmed()};
    for (const QString &s : slips)
        params << s.trimmed();
    params << idNum.trimmed();
    for (const QString &s : slips)
        params << s.trimmed();
    // A revoke's stock line ('D') counts as issued back; a return request whose memo is on the
    // stock card is a direct return, already counted there.
    const db::Recordset rs = c.Query(
        QStringLiteral(
            "SELECT RefNum, ItemID, SUM(Issued) AS Issued, SUM(Returned) AS Returned, SUM(Requested) AS Requested FROM ("
            "SELECT RefNum, ItemID, CASE WHEN COALESCE(CreditMemoNum, '') = '' AND COALESCE(ReturnMark, '') <> 'C' THEN Quantity END "
            "AS Issued, CASE WHEN COALESCE(CreditMemoNum, '') <> '' THEN -Quantity END AS Returned, CAST(NULL AS NUMERIC(12,2)) "
            "AS Requested FROM INVENTORY.tbInvStockcard WHERE IdNum = ? AND RefNum IN (%1) "
            "UNION ALL SELECT P.ChargeSlip, P.ItemID, NULL, NULL, P.Quantity FROM INVENTORY.TBPHARMACOMMUNICATION P "
            "WHERE P.IDNum = ? AND P.ChargeSlip IN (%1) AND %2) AS Held GROUP BY RefNum, ItemID")
            .arg(marks, rules::pendingReturnCondition()),
        params);
    // Entries are keyed by SlipHoldingKey, so callers look up with the same trimmed "slip\nitem"
    // form.
    QHash<QString, SlipHolding> held;
    for (const db::NamedRow r : rs.named())
        held.insert(SlipHoldingKey(r["RefNum"].toString(), r["ItemID"].toString()),
                    {db::Quantity::fromVariant(r["Issued"]), db::Quantity::fromVariant(r["Returned"]), db::Quantity::fromVariant(r["Requested"])});
    return held;
}
