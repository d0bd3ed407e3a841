/*
 * Gives the kidney CDF screen a patient's bill lines and the CDF utilized so far. The two bill
 * procedures differ only in which daily-bill table they read and which argument holds the
 * admission. Both use billLines, which merges that table with the stock card's priced pharmacy and
 * central-supply lines.
 */
#include "server/procedures/billing/CdfProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"
#include "server/Rows.h"

namespace server {

namespace {

QString argText(const QVariantList &a, int i)
{
    // A missing or Null argument gives an empty string. The text is not trimmed, so the admission
    // is matched exactly as sent.
    return i < a.size() && !a[i].isNull() ? a[i].toString() : QString();
}

// The stock card holds what the ward issued and took back; no bill table does. A stock line
// without an amount (a movement, not a charge) is no bill line.
db::Recordset billLines(db::Connection &c, const QString &billTable, const QString &idNum)
{
    // Stock-card rows carry Null for DrCr and LGRP. TransDate is selected inside only to order the
    // merged lines, and it is not returned. Both placeholders bind the same admission.
    return c.Query(QStringLiteral("SELECT RevenueID, Amount, ItemID, DrCr, LGRP, RefNum FROM ("
                                  " SELECT RevenueID, Amount, ItemID, DrCr, LGRP, RefNum, TransDate FROM %1 WHERE IDNum = ?"
                                  " UNION ALL"
                                  " SELECT RevenueID, Amount, ItemID, NULL, NULL, RefNum, TransDate FROM INVENTORY.tbInvStockcard"
                                  " WHERE IdNum = ? AND RevenueID IN ('PH', 'CS') AND Amount IS NOT NULL"
                                  ") L ORDER BY TransDate")
                       .arg(billTable),
                   {idNum, idNum});
}

db::Recordset inPatientLines(db::Connection &c, const QVariantList &a)
{
    return billLines(c, QStringLiteral("BILLING.tbBillDailyBill"), argText(a, 0));
}

db::Recordset visitLines(db::Connection &c, const QVariantList &a)
{
    return billLines(c, QStringLiteral("BILLING.tbBillOPDailyOut"), argText(a, 1));
}

db::Recordset utilizedCdf(db::Connection &c, const QVariantList &a)
{
    // SUM over no matching rows still returns one row, with a Null amount.
    return c.Query(QStringLiteral("SELECT SUM(Utilized) AS Amount FROM BILLING.tbParsCDFTransaction WHERE hospnum = ?"),
                   {trimmedArg(a, 0)});
}

} // namespace

void registerCdfProcedures()
{
    db::Procedures::add(QStringLiteral("BILLING.sp_billing_search_for_patient_transactions_Kidney"), 2, inPatientLines);
    db::Procedures::add(QStringLiteral("BILLING.sp_billing_search_for_patient_transactions_Kidney_Consolidated"), 2, visitLines);
    db::Procedures::add(QStringLiteral("BILLING.sp_Pars_Get_UtilizedCDF"), 1, utilizedCdf);
}

} // namespace server
