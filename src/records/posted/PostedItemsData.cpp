/*
 * Sums the posted list's money by transaction kind from the grid's text. It also rebuilds a user's
 * credit-memo print lines from the stored memo. The rebuild reads the earliest bill-adjustment
 * remark and the memo's lines, then erases and re-appends the print lines inside one transaction,
 * returning the slip header for the report.
 */
#include "records/posted/PostedItemsData.h"
#include "components/drugs/Drug.h"
#include "foundation/SharedConnection.h"
#include "foundation/charges/ChargeHelpers.h"
#include "foundation/state/Components.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/values/Quantity.h"

PostedTotals SumPostedTotals(const std::vector<std::pair<QString, QString>> &kindAndAmount)
{
    PostedTotals t;
    for (const auto &[kind, amount] : kindAndAmount) {
        // Commas are removed before reading. For example, "1,234.50" becomes "1234.50", and its
        // 123450 hundredths become that many centavos.
        const db::Money value = db::Money::fromCentavos(db::Quantity::read(QString(amount).remove(u',')).hundredths());
        // The kind is trimmed and upper-cased, so " issued " counts as posted. Every kind that is
        // neither ISSUED nor ADJUSTED adds to returned.
        const QString k = kind.trimmed().toUpper();
        if (k == QLatin1String("ISSUED"))
            t.posted += value;
        else if (k == QLatin1String("ADJUSTED"))
            t.adjusted += value;
        else
            t.returned += value;
    }
    return t;
}

std::optional<CreditMemoSlipHeader> RebuildCreditMemoLines(const QString &idNum, const QString &refNum, const QString &userId,
                                                           bool supplies)
{
    db::Connection &c = SharedConnection();
    components::DrugItem &item = drugItem();
    // Ordered by AdjustDate, and only the first row is read, so the earliest non-null remark is
    // the one used.
    const db::Recordset remark = c.Query(QStringLiteral("SELECT Remarks FROM STATION.tbBillAdjustInfo WHERE RequestNum = ? "
                                                        "AND Remarks IS NOT NULL ORDER BY AdjustDate"),
                                         {refNum.trimmed()});
    const db::Recordset lines = c.Call(QStringLiteral("INVENTORY.Pharma_GetCMPrint"), {idNum.trimmed(), refNum.trimmed()});
    // With no memo lines, this returns before the transaction starts, so the existing print lines
    // are not erased.
    if (lines.IsEOF())
        return std::nullopt;
    CreditMemoSlipHeader h{lines["DispenserName"].text().trimmed(), lines["Encoder"].text().trimmed(),
                           remark.IsEOF() ? QString() : remark["Remarks"].text()};
    const QString store = QLatin1String(supplies ? components::kSupplyClass : components::kMedicineClass);
    // Commit comes only after the erase and every append succeed. A throw from any of them skips
    // it.
    db::Transaction t(c);
    EraseCreditMemo(userId, idNum.trimmed(), refNum.trimmed());
    for (const db::NamedRow r : lines.named()) {
        // SearchDrug loads the item's names and classification that the slip description below is
        // built from.
        if (!item.SearchDrug(r["ItemID"].toString(), store))
            continue; // an item no longer in the store's list is left off the slip
        const db::Quantity q = db::Quantity::fromVariant(r["Quantity"]);
        // The quantity is made non-negative, so -3 and 3 both print as 3, and it is passed as a
        // double read from its text.
        AppendCreditMemoLine(userId, refNum.trimmed(),
                             components::SlipDescription(item.GenericName, item.Description, item.DrugName, item.Classification),
                             (q < db::Quantity() ? -q : q).toString().toDouble(), db::Money::fromVariant(r["Amount"]), r["REFNUM"].toString(), 0,
                             idNum.trimmed());
    }
    t.commit();
    return h;
}
