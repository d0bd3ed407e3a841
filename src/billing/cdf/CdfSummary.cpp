/*
 * Sorts an admission's bill lines into charges, deductions and CDF payments, and works out the CDF
 * summary from them. Each line is first looked up by its revenue code in a table built once; codes
 * not in the table fall back to the line's item, ledger side and ledger group. ComputeCDFSummary
 * sums the charges and nets the deductions per slip. It then reads the patient's CDF total and
 * utilized amount, and stores all five figures in gCdfFigures in a single assignment at the end.
 * That shared value is what frmCdfViewing shows.
 */
#include "billing/cdf/CdfSummary.h"
#include "foundation/SharedConnection.h"
#include "foundation/state/CdfFigures.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"

#include <QHash>

namespace {

// What a revenue code says of its line; the last two leave it to the line's other columns.
enum class CodeRule { Charge, Deduction, CdfPayment, SeniorDiscount, ByLine };

// A function-local static, so the table is built on the first call and shared after that. Keys are
// upper-cased and trimmed codes, and callers look them up after UpperTrim.
const QHash<QString, CodeRule> &codeRules()
{
    static const QHash<QString, CodeRule> rules = [] {
        QHash<QString, CodeRule> r;
        r.insert(QStringLiteral("CP"), CodeRule::CdfPayment);
        // Every code in this list is a charge whatever the line's item or ledger columns say.
        for (const char *code : {"X1", "RA", "X2", "PH", "PC", "X3", "CS", "CC", "NS", "X4", "OR", "OS", "RM", "X5", "X6", "X7", "DI",
                                 "KS", "X8", "XR", "US", "CT", "X9", "NU", "Y1", "LB", "Y2", "PT", "Y3", "NE", "Y4", "EL", "HS", "Y5",
                                 "PA", "Y6", "PN", "MD"})
            r.insert(QLatin1String(code), CodeRule::Charge);
        // On this code only the items accepted by isDiscountItem lower the bill; any other item on
        // it is NotCounted.
        r.insert(QStringLiteral("SS"), CodeRule::SeniorDiscount);
        for (const char *code : {"Z1", "Z2", "Z3", "Z4", "Z5", "PY", "Z6", "CD", "Z7", "PP", "Z8", "QF"})
            r.insert(QLatin1String(code), CodeRule::Deduction);
        return r;
    }();
    return rules;
}

bool isDiscountItem(const QString &itemId)
{
    static const QStringList items = {QStringLiteral("SS1"), QStringLiteral("SS2"), QStringLiteral("SS3"), QStringLiteral("SS4")};
    // The item is upper-trimmed before the compare, so " ss1 " matches as well.
    return items.contains(UpperTrim(itemId));
}

} // namespace

QString UpperTrim(const QString &text) { return text.toUpper().trimmed(); }

CdfLineKind ClassifyBillLine(const QString &revenueId, const QString &itemId, const QString &drCr, const QString &lgrp)
{
    switch (codeRules().value(UpperTrim(revenueId), CodeRule::ByLine)) {
    case CodeRule::Charge: return CdfLineKind::Charge;
    case CodeRule::Deduction: return CdfLineKind::Deduction;
    case CodeRule::CdfPayment: return CdfLineKind::CdfPayment;
    case CodeRule::SeniorDiscount: return isDiscountItem(itemId) ? CdfLineKind::Deduction : CdfLineKind::NotCounted;
    case CodeRule::ByLine: break;
    }
    // For a code not in the table the tests run in this order. For example, item "X", DrCr "P" and
    // LGRP "D" gives Charge, because DrCr is tested before LGRP.
    if (isDiscountItem(itemId))
        return CdfLineKind::Deduction;
    if (UpperTrim(drCr) == u"P")
        return CdfLineKind::Charge;
    if (UpperTrim(lgrp) == u"D")
        return CdfLineKind::Deduction;
    return CdfLineKind::Charge;
}

db::Money UtilizedCdf(db::Money p, std::optional<db::Money> u)
{
    // A missing, zero or negative u leaves p as it is. Examples: p=300, u=50 gives 350; p=-200,
    // u=50 gives -250; p=0 counts as the positive side, so it gives 50.
    if (!u || *u <= db::Money())
        return p;
    return p >= db::Money() ? p + *u : p - *u;
}

// Example: bill 10,000, total CDF 3,000 and utilized 1,000 give 6,000.
db::Money NetHospitalBill(db::Money bill, db::Money totalCdf, db::Money utilized) { return bill - totalCdf - utilized; }

namespace {

// The slip a deduction line belongs to: its code, item and slip number.
QString deductionKey(const db::Recordset &rs)
{
    // The \x1f separator stops code "A" with item "BC" from colliding with code "AB" with item
    // "C". RefNum is only trimmed, so its case still counts.
    return UpperTrim(rs["RevenueID"].text()) + u'\x1f' + UpperTrim(rs["ItemID"].text()) + u'\x1f' + rs["RefNum"].text().trimmed();
}

// A column read only when the line's code needs it, so a list without it fails only then.
QString textOf(const db::Recordset &rs, const char *column, CodeRule rule)
{
    // Empty text stands in for every column that the line's rule ignores, so ClassifyBillLine gets
    // the same answer without reading it.
    return rule == CodeRule::ByLine || (rule == CodeRule::SeniorDiscount && qstrcmp(column, "ItemID") == 0)
               ? rs[QLatin1String(column)].text()
               : QString();
}

} // namespace

bool ComputeCDFSummary(const QString &idNum, const QString &hospNum)
{
    db::Connection &c = SharedConnection();
    // An id ending in "B" selects the consolidated procedure, with the id passed as its second
    // argument instead of its first.
    const bool visit = idNum.trimmed().endsWith(u'B');
    db::Recordset lines =
        visit ? c.Call(QStringLiteral("BILLING.sp_billing_search_for_patient_transactions_Kidney_Consolidated"), {QString(), idNum})
              : c.Call(QStringLiteral("BILLING.sp_billing_search_for_patient_transactions_Kidney"), {idNum, QString()});
    db::Money charges, payments;
    // Billing stores a deduction with either sign; a reversal of one carries its slip and
    // cancels it. So deductions are netted per code, item and slip, and each slip's net
    // lowers the bill by its size.
    QHash<QString, db::Money> deductions;
    for (; !lines.IsEOF(); lines.MoveNext()) {
        const CodeRule rule = codeRules().value(UpperTrim(lines["RevenueID"].text()), CodeRule::ByLine);
        const CdfLineKind kind = ClassifyBillLine(lines["RevenueID"].text(), textOf(lines, "ItemID", rule),
                                                  textOf(lines, "DrCr", rule), textOf(lines, "LGRP", rule));
        if (kind == CdfLineKind::NotCounted)
            continue;
        const db::Money amount = lines["Amount"].toMoney();
        if (kind == CdfLineKind::Charge) {
            charges += amount;
        } else {
            // A CDF payment goes into its slip's deduction and into payments, so it both lowers
            // the bill and feeds the utilized figure.
            deductions[deductionKey(lines)] += amount;
            if (kind == CdfLineKind::CdfPayment)
                payments += amount;
        }
    }
    db::Money bill = charges;
    // Example: charges 1,000; one slip nets to -300; another has +200 and a -200 reversal, so it
    // nets to 0. The bill comes to 700.
    for (const db::Money &d : std::as_const(deductions))
        bill -= d < db::Money() ? -d : d;

    const db::Recordset cdf = c.Query(QStringLiteral("SELECT Amount FROM BILLING.tbParsCDFTransaction WHERE hospnum = ?"), {hospNum});
    const bool hasCdf = cdf.RecordCount() > 0;
    db::Money total;
    // With one row its amount is read directly, and with more rows a SUM query is run. With no
    // rows the total stays Money() and hasCdf is false.
    if (cdf.RecordCount() == 1)
        total = cdf["Amount"].toMoney();
    else if (cdf.RecordCount() > 1)
        total = c.Query(QStringLiteral("SELECT SUM(Amount) AS Amount FROM BILLING.tbParsCDFTransaction WHERE hospnum = ?"),
                        {hospNum})["Amount"]
                    .toMoney();

    const db::Recordset used = c.Call(QStringLiteral("BILLING.sp_Pars_Get_UtilizedCDF"), {hospNum});
    // The throw happens before gCdfFigures is written, so the earlier figures remain.
    if (used.IsEOF())
        throw db::DbError(db::DbError::General, QStringLiteral("The utilized CDF of patient %1 could not be read: no row.").arg(hospNum));
    // A Null amount becomes nullopt, and UtilizedCdf then returns the payments alone.
    const std::optional<db::Money> u = used["Amount"].isNull() ? std::nullopt : std::optional(used["Amount"].toMoney());
    const db::Money utilized = UtilizedCdf(payments, u);

    CdfFigures f;
    f.hospBill = bill;
    f.totalCdf = total;
    f.paidCdf = utilized;
    f.cdfBalance = total - utilized;
    f.netHospBill = NetHospitalBill(bill, total, utilized);
    gCdfFigures = f;
    // A patient with CDF rows whose balance is exactly zero still answers false.
    return hasCdf && f.cdfBalance != db::Money();
}
