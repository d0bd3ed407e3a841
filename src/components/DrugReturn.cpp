/*
 * Posts returned medicines and supplies and numbers the credit memos and adjustment slips that go
 * with them. A memo number is a prefix plus a counter value padded to four digits.
 * CurrentCreditMemo previews the next free number without taking it, while TakeCreditMemo consumes
 * counter values until it finds one no stock-card line carries. The returned-line AppendStockCard
 * needs the caller's open transaction; it writes a negative stock-card line, stamps that line with
 * the credit memo, logs the return in the nurse log book and appends the credit memo line.
 * SlipDescription builds the text the credit memo line carries.
 */
#include "components/Drug.h"
#include "platform/db/Connection.h"
#include "platform/db/Counter.h"
#include "platform/db/DbError.h"

#include <QDateTime>

namespace components {

namespace {

// Pads to at least four digits and never cuts: memoText("CM", 7) gives "CM0007", memoText("CM",
// 12345) gives "CM12345".
QString memoText(const char *prefix, qint64 n)
{
    return QLatin1String(prefix) + QString::number(n).rightJustified(4, u'0');
}

// True as soon as any stock-card line already carries this credit memo number.
bool memoUsed(db::Connection &c, const QString &number)
{
    return !c.Query(QStringLiteral("SELECT IdNum FROM INVENTORY.tbInvStockcard WHERE CreditMemoNum = ?"), {number}).IsEOF();
}

// Reads the counter's current value straight from its table without advancing it; a table with no
// row reads as 0, so the first preview is 1.
qint64 counterValue(db::Connection &c, const db::Counter &counter)
{
    const db::Recordset rs = c.Query(QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(counter.column), QLatin1String(counter.table)));
    return rs.IsEOF() ? 0 : rs[0].value().toLongLong();
}

} // namespace

// With a generic name the text is "generic description (item name)", for example "Amoxicillin
// 500mg cap (AMOX)"; without one it is "item name description". Only classification code "I" adds
// the classification in parentheses at the end.
QString SlipDescription(const QString &genericName, const QString &description, const QString &drugName,
                        const DrugClassification &classification)
{
    QString text = genericName.trimmed().isEmpty()
                       ? drugName.trimmed() + u' ' + description.trimmed()
                       : genericName.trimmed() + u' ' + description.trimmed() + QStringLiteral(" (") + drugName.trimmed() + u')';
    if (classification.ClassificationCode.trimmed() == QLatin1String("I"))
        text += QStringLiteral(" (") + classification.Classification + u')';
    return text;
}

// A preview only: counter plus one, stepped past numbers already on the stock card. The counter
// does not move, so two workstations can preview the same number before either takes it.
QString DrugChargeslip::CurrentCreditMemo() const
{
    db::Connection &c = m_item->conn();
    qint64 n = counterValue(c, db::counters::CreditMemo) + 1;
    while (memoUsed(c, memoText("CM", n)))
        ++n;
    return memoText("CM", n);
}

// Unlike the credit memo preview, this does not check whether the number is already in use.
QString DrugChargeslip::CurrentAdjustmentSlip() const
{
    return memoText("AJ", counterValue(m_item->conn(), db::counters::AdjustmentSlip) + 1);
}

// Advances the credit memo counter by one in a transaction of its own, committed at once; if the
// take throws, the commit is never reached.
void DrugChargeslip::UpdateCreditMemo()
{
    db::Connection &c = m_item->conn();
    db::Transaction t(c);
    db::take(c, db::counters::CreditMemo);
    t.commit();
}

// Each pass consumes one counter value, so a number passed by is never offered again; this opens
// no transaction of its own.
QString DrugChargeslip::TakeCreditMemo()
{
    db::Connection &c = m_item->conn();
    // Numbers typed in by hand or brought over already sit on the stock card: pass them by.
    for (;;) {
        const QString number = memoText("CM", db::take(c, db::counters::CreditMemo));
        if (!memoUsed(c, number))
            return number;
    }
}

void DrugItem::AppendStockCard(const ReturnedLine &l)
{
    db::Connection &c = conn();
    if (!c.InTransaction())
        throw db::DbError(db::DbError::Transaction, QStringLiteral("A returned line is posted only inside the caller's transaction."));
    // Only class "21" counts as a supply and posts revenue "CS"; class "20" and any location id
    // post "PH".
    const bool supply = l.classOrLocation.trimmed() == QLatin1String(kSupplyClass);
    const QString location = StockLocationOf(c, l.classOrLocation);
    // The stock comes back to the store: a negative taking, worth a credit.
    AppendStockCard(l.hospNum, l.idNum, l.itemId, l.dateTime, l.chargeSlip, (-l.returned).toString(), {}, (-l.amount).toString(),
                    l.userId, {}, {}, location, {}, l.room, {}, QLatin1String(supply ? "CS" : "PH"), {}, {}, QStringLiteral("C"));
    // the counter row, still held by this transaction, names the line just written
    c.Execute(QStringLiteral("UPDATE INVENTORY.tbInvStockcard SET CreditMemoNum = ? "
                             "WHERE SequenceNumber = (SELECT SequenceNumber FROM INVENTORY.tbInvStockcardCounter)"),
              {l.creditMemo.trimmed()});

    // The LEFT JOINs let an item without a generic or classification still give a row with those
    // columns empty; an unknown item falls back to its id as both the name and the slip text.
    const db::Recordset item = c.Query(
        QStringLiteral("SELECT M.ItemName, M.Description, G.GenericName, M.ClassificationCode, C.Classification "
                       "FROM INVENTORY.tbInvMaster M LEFT JOIN INVENTORY.tbInvGeneric G ON G.GenericID = M.GenericID "
                       "LEFT JOIN INVENTORY.tbInvClassification C ON C.ClassificationCode = M.ClassificationCode WHERE M.ItemID = ?"),
        {l.itemId.trimmed()});
    const QString name = item.IsEOF() ? l.itemId.trimmed() : item["ItemName"].text();
    const QString slipText = item.IsEOF() ? name
                                          : SlipDescription(item["GenericName"].text(), item["Description"].text(), name,
                                                            {item["ClassificationCode"].text(), item["Classification"].text()});
    // Parsed with the same pattern the stock card takes; a date in any other format gives an
    // invalid QDateTime.
    const QDateTime when = QDateTime::fromString(l.dateTime.trimmed(), QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));

    // The log-book procedure takes 28 positional arguments; slots not set here stay null.
    QVariantList log(28);
    log[0] = l.hospNum.trimmed();
    log[1] = l.idNum.trimmed();
    log[2] = QStringLiteral("I");
    log[3] = l.itemId.trimmed();
    log[4] = l.amount.toString();
    log[5] = l.returned.toString();
    log[8] = when;
    log[9] = l.returnCode.trimmed();
    log[10] = l.doctor.trimmed();
    log[12] = l.userId.trimmed();
    log[14] = name;
    const db::Recordset logged = c.Call(QStringLiteral("STATION.Nurse_AppendNurseLogBook"), log);
    // The request number the procedure answers (empty when it returns no row) ties the log entry
    // to the charge slip.
    const QString request = logged.IsEOF() ? QString() : logged["RequestNum"].text().trimmed();
    c.Execute(QStringLiteral("UPDATE STATION.tbNurseLogBook SET ReferenceNum = ? WHERE RequestNum = ?"), {l.chargeSlip.trimmed(), request});
    // a return is no request: it must not wait in the pharmacy's queue of requests
    c.Execute(QStringLiteral("DELETE FROM STATION.tbNurseCommunicationFile WHERE RequestNum = ?"), {request});

    // The slip text is cut to 90 characters. The issued quantity, kept in hundredths, is passed in
    // whole units with truncation: 250 hundredths become 2.
    c.Call(QStringLiteral("INVENTORY.Pharma_AppendCM"),
           {l.userId.trimmed(), l.creditMemo.trimmed(), slipText.left(90), l.returned.toString().toDouble(), l.amount.toString(),
            l.chargeSlip.trimmed(), int(l.issued.hundredths() / 100), l.idNum.trimmed()});
}

} // namespace components
